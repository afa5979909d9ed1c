#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "support/socket_fd.h"

namespace vantrel::test {

struct ChildOptions {
    std::vector<std::string> arguments;  // the program's path first
    // Set on top of this process's environment.
    std::vector<std::pair<std::string, std::string>> environment{};
    // Standard error on a pseudo-terminal this many columns wide instead of a pipe; 0 for a
    // pipe.
    int errorTerminalColumns = 0;
};

struct ChildOutcome {
    int exitStatus = -1;   // when it exited
    int endingSignal = 0;  // when a signal ended it
    bool timedOut = false;
    std::string out;
    std::string err;
};

// A program run as a child process with its standard output and error captured and its
// standard input empty. It starts with default signal handling, whatever this process does.
class ChildProcess {
public:
    explicit ChildProcess(const ChildOptions& options);
    // Kills the child when it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Signal(int signalNumber) const;

    // Reads the child's output until it ends. A guard against hangs only: past it the
    // child is killed and the outcome says it timed out.
    ChildOutcome Wait(std::chrono::seconds guard = std::chrono::seconds(60));

private:
    pid_t pid_ = -1;
    UniqueFd out_;
    UniqueFd err_;
};

// Runs a child to its end.
ChildOutcome RunChild(const ChildOptions& options);

}  // namespace vantrel::test
