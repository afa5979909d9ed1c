/*
 * Installs PresentFatalError as the runtime error presenter while the scope lives and removes it
 * when the scope ends. A report shows in the error box on the GUI thread. On another thread it
 * goes through that thread's bound GuiThreadCalls, and otherwise to PresentOnStandardError.
 */
#include "app/fatal_error_presenter.h"

#include <QCoreApplication>
#include <QThread>

#include "app/gui_thread_calls.h"
#include "app/message_boxes.h"
#include "base/runtime_error.h"

namespace vantrel {

namespace {

void PresentFatalError(std::string_view report) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        ShowFatalErrorBox(report);
        return;
    }
    GuiThreadCalls* gui = GuiThreadCalls::OfThisThread();
    // TryRun fails when the calls are cut off before the box could open, or when this thread has
    // no binding, so the report still reaches standard error.
    if (gui && gui->TryRun([report] { ShowFatalErrorBox(report); })) return;
    PresentOnStandardError(report);
}

}  // namespace

FatalErrorPresenterScope::FatalErrorPresenterScope() {
    SetRuntimeErrorPresenter(PresentFatalError);
}

FatalErrorPresenterScope::~FatalErrorPresenterScope() { SetRuntimeErrorPresenter(nullptr); }

}  // namespace vantrel
