#pragma once

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace vantrel {

// Carries calls from the activity's thread to the GUI thread, which owns every widget, and
// waits for them to be done there. The GUI thread never waits for the activity's thread
// while that one may be waiting here: before it does (the window is going away), it cuts
// the calls off, which wakes a call that has not begun and turns later ones away.
class GuiThreadCalls {
public:
    // Calls run in context's thread, through its event queue.
    explicit GuiThreadCalls(QObject& context);
    ~GuiThreadCalls();
    GuiThreadCalls(const GuiThreadCalls&) = delete;
    GuiThreadCalls& operator=(const GuiThreadCalls&) = delete;

    // Runs call on the GUI thread and returns what it returns, once it has returned; on the
    // GUI thread itself at once. Once cut off, returns a default value without running call.
    template <class Call>
    auto Run(Call&& call) -> std::invoke_result_t<Call&> {
        using Result = std::invoke_result_t<Call&>;
        if (OnGuiThread()) return call();
        if constexpr (std::is_void_v<Result>) {
            RunAndWait([&call] { call(); });
        } else {
            std::optional<Result> result;
            RunAndWait([&] { result.emplace(call()); });
            return result ? std::move(*result) : Result{};
        }
    }

    // Whether a call ran; for callers that have another way when the GUI thread is gone.
    template <class Call>
    bool TryRun(Call&& call) {
        if (OnGuiThread()) {
            call();
            return true;
        }
        return RunAndWait(std::forward<Call>(call));
    }

    // GUI thread: from now on no call runs.
    void CutOff();

    // The calls of the thread that runs the activity, for code deep below that must reach
    // the GUI thread; null on any other thread.
    static GuiThreadCalls* OfThisThread();

    // Makes calls the current thread's own while it lives.
    class ThreadBinding {
    public:
        explicit ThreadBinding(GuiThreadCalls& calls);
        ~ThreadBinding();
        ThreadBinding(const ThreadBinding&) = delete;
        ThreadBinding& operator=(const ThreadBinding&) = delete;
    };

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool cutOff = false;
    };

    bool OnGuiThread() const;
    bool RunAndWait(const std::function<void()>& call);

    QObject& context_;
    const std::shared_ptr<Shared> shared_;
};

}  // namespace vantrel
