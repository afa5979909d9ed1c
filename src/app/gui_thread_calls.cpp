/*
 * Hands calls to the context object's thread through Qt's queued events and blocks the caller
 * until they are settled. Each RunAndWait posts a lambda and waits on the shared condition
 * variable. The lambda records in a per-call Progress, under the shared mutex, that it started and
 * that it finished. CutOff sets the shared flag and wakes every waiter. A wait therefore ends when
 * its call finishes, or when the cut-off came before the call started.
 */
#include "app/gui_thread_calls.h"

#include <QThread>

namespace vantrel {

namespace {

// Set and cleared only by ThreadBinding, so threads that never bound one see null.
thread_local GuiThreadCalls* tThreadCalls = nullptr;

}  // namespace

GuiThreadCalls::GuiThreadCalls(QObject& context)
    : context_(context), shared_(std::make_shared<Shared>()) {}

GuiThreadCalls::~GuiThreadCalls() { CutOff(); }

void GuiThreadCalls::CutOff() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->cutOff = true;
    }
    shared_->changed.notify_all();
}

GuiThreadCalls* GuiThreadCalls::OfThisThread() { return tThreadCalls; }

GuiThreadCalls::ThreadBinding::ThreadBinding(GuiThreadCalls& calls) { tThreadCalls = &calls; }

GuiThreadCalls::ThreadBinding::~ThreadBinding() { tThreadCalls = nullptr; }

bool GuiThreadCalls::OnGuiThread() const { return QThread::currentThread() == context_.thread(); }

bool GuiThreadCalls::RunAndWait(const std::function<void()>& call) {
    struct Progress {
        bool started = false;
        bool done = false;
    };
    const auto progress = std::make_shared<Progress>();
    // The event holds the shared state, not this object: it may outlive the caller's wait.
    QMetaObject::invokeMethod(
        &context_,
        [shared = shared_, progress, &call] {
            {
                const std::lock_guard lock(shared->mutex);
                // Tested under the same lock that sets started. A CutOff either comes first, and
                // the waiter returns false, or comes after, and the waiter keeps waiting for done.
                if (shared->cutOff) return;
                progress->started = true;
            }
            call();
            {
                const std::lock_guard lock(shared->mutex);
                progress->done = true;
            }
            shared->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(shared_->mutex);
    // A call under way holds the caller's values: it is waited for even once cut off.
    shared_->changed.wait(
        lock, [&] { return progress->done || (shared_->cutOff && !progress->started); });
    return progress->done;
}

}  // namespace vantrel
