#include "app/fatal_error_presenter.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <string>

#include "app/gui_thread_calls.h"
#include "app/message_boxes.h"
#include "text/code_page.h"
#include "text/runtime_error.h"

namespace vantrel {

namespace {

void WriteToStandardError(const Text& report) {
    const std::string utf8 = TextToUtf8(report);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

void PresentFatalError(const Text& report) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        ShowFatalErrorBox(report);
        return;
    }
    GuiThreadCalls* gui = GuiThreadCalls::OfThisThread();
    if (gui && gui->TryRun([&report] { ShowFatalErrorBox(report); })) return;
    WriteToStandardError(report);
}

}  // namespace

FatalErrorPresenterScope::FatalErrorPresenterScope() {
    SetRuntimeErrorPresenter(PresentFatalError);
}

FatalErrorPresenterScope::~FatalErrorPresenterScope() { SetRuntimeErrorPresenter(nullptr); }

}  // namespace vantrel
