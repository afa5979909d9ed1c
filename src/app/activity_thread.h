#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <thread>

namespace vantrel {

// The thread the query and the download run on, one activity at a time, so that the GUI
// thread only paints, takes input and shows progress. Whatever escapes the activity is
// caught here and handed on: nothing thrown on this thread may end the program.
class ActivityThread {
public:
    // failure says what escaped the activity; empty when it ended normally.
    using Finished = std::function<void(const QString& failure)>;

    // Tells of the end through context's event queue, on the GUI thread.
    explicit ActivityThread(QObject& context);
    // Waits for a thread still running; whoever owns it stops the activity first.
    ~ActivityThread();
    ActivityThread(const ActivityThread&) = delete;
    ActivityThread& operator=(const ActivityThread&) = delete;

    // Runs activity on a new thread; finished is called on the GUI thread once the thread has
    // returned. Only while no activity runs.
    void Start(std::function<void()> activity, Finished finished);
    // Waits for the thread, unless there is none.
    void Join();

private:
    QObject& context_;
    std::thread thread_;
};

}  // namespace vantrel
