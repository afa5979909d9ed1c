/*
 * Runs an accept loop on its own thread and hands each accepted connection to a new thread that
 * calls serve_ with the shared stop signal. The accepting thread alone owns workers_. It joins and
 * removes the workers that have finished before it starts the next one. The destructor raises the
 * stop signal, joins the acceptor, then joins whatever workers remain.
 */
#include "support/connection_threads.h"

#include <atomic>
#include <utility>

namespace vantrel::test {

struct ConnectionThreads::Worker {
    std::thread thread;
    // The worker thread writes this and the accepting thread reads it, hence the atomic.
    std::atomic<bool> finished = false;
};

ConnectionThreads::ConnectionThreads(Serve serve)
    : serve_(std::move(serve)), acceptor_([this] { AcceptConnections(); }) {}

ConnectionThreads::~ConnectionThreads() {
    stop_.Raise();
    acceptor_.join();
    for (const auto& worker : workers_) worker->thread.join();
}

void ConnectionThreads::AcceptConnections() {
    // The loop ends when Accept yields a descriptor that tests false.
    while (UniqueFd connection = listener_.Accept(stop_)) {
        // Joins the finished ones, so that thousands of short connections leave no dead threads.
        for (auto worker = workers_.begin(); worker != workers_.end();) {
            if ((*worker)->finished) {
                (*worker)->thread.join();
                worker = workers_.erase(worker);
            } else {
                ++worker;
            }
        }
        // A list of unique_ptr keeps each Worker at a fixed address, and the thread holds a
        // reference to it.
        Worker& worker = *workers_.emplace_back(std::make_unique<Worker>());
        worker.thread = std::thread([this, &worker, connection = std::move(connection)]() mutable {
            serve_(std::move(connection), stop_);
            worker.finished = true;
        });
    }
}

}  // namespace vantrel::test
