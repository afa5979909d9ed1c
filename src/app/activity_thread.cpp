/*
 * Runs each activity on its own std::thread, turns whatever it throws into a message, and posts
 * the end to context's event queue, where the thread is joined before finished is told; Start
 * joins any earlier thread first.
 */
#include "app/activity_thread.h"

#include <exception>
#include <utility>

namespace vantrel {

namespace {

QString RunCatching(const std::function<void()>& activity) {
    try {
        activity();
        return QString();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("未知的异常");
    }
}

}  // namespace

ActivityThread::ActivityThread(QObject& context) : context_(context) {}

ActivityThread::~ActivityThread() { Join(); }

void ActivityThread::Start(std::function<void()> activity, Finished finished) {
    // The previous thread may still be returning, and assigning over a joinable std::thread would
    // call std::terminate.
    Join();
    thread_ = std::thread(
        [this, activity = std::move(activity), finished = std::move(finished)]() mutable {
            const QString failure = RunCatching(activity);
            // The last thing the thread does: the join that follows waits for no more than its
            // return.
            QMetaObject::invokeMethod(
                &context_,
                [this, finished = std::move(finished), failure] {
                    Join();
                    finished(failure);
                },
                Qt::QueuedConnection);
        });
}

void ActivityThread::Join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace vantrel
