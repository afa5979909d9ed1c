/*
 * Starts a program with posix_spawn, with standard input read from /dev/null, standard output on a
 * pipe, and standard error on a pipe or a raw pseudo-terminal. Its environment is this process's
 * with the requested overrides applied. Wait polls both read ends until each reports the end of
 * its stream, then reaps the child with waitpid. pid_ holds -1 once there is no child left to
 * reap, so the destructor kills and reaps only a child Wait never reached.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

extern char** environ;

namespace vantrel::test {

namespace {

// read is this process's end and write is the child's end. The pseudo-terminal pair uses the same
// layout.
struct Pipe {
    UniqueFd read;
    UniqueFd write;
};

Pipe MakePipe() {
    int ends[2];
    // With close-on-exec, the only copies of the write end that survive exec are the ones dup2
    // places on 1 and 2. Any other inherited copy would keep the pipe open, and Wait would never
    // see the end.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    return Pipe{UniqueFd(ends[0]), UniqueFd(ends[1])};
}

// The reading end and the child's end of a pseudo-terminal of the given width. Raw, so
// that what the child writes arrives as it is, without "\n" turned into "\r\n".
Pipe MakeTerminal(int columns) {
    int master = -1;
    int slave = -1;
    termios raw{};
    ::cfmakeraw(&raw);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    if (::openpty(&master, &slave, nullptr, &raw, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    return Pipe{UniqueFd(master), UniqueFd(slave)};
}

std::vector<std::string> Environment(const ChildOptions& options) {
    // The map lets an override replace an inherited variable of the same name, and it yields the
    // entries sorted by name. Entries without '=' are dropped.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : options.environment) variables[name] = value;
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers go into strings, so they stay valid only while strings lives unchanged.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads what is there; false at the end of the stream. A pseudo-terminal whose other end
// has closed says EIO rather than end of file.
bool ReadSome(int descriptor, std::string& into) {
    char buffer[4096];
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count > 0) {
        into.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    // EINTR returns true so the caller polls again. End of file, EIO and any other error return
    // false, and the caller stops watching that stream.
    return count < 0 && errno == EINTR;
}

}  // namespace

ChildProcess::ChildProcess(const ChildOptions& options) {
    Pipe out = MakePipe();
    Pipe err =
        options.errorTerminalColumns > 0 ? MakeTerminal(options.errorTerminalColumns) : MakePipe();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads standard input sees end of file at once.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write.get(), STDERR_FILENO);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Together with the empty mask, this gives the child default handling of these signals even
    // when this process ignores or blocks them, since both would survive exec.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGPIPE}) sigaddset(&defaults, signalNumber);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = Environment(options);
    // arguments.at(0) throws std::out_of_range when there are no arguments. posix_spawn does not
    // search PATH, so the first argument must be a path. The pointer vectors are temporaries that
    // live until the call returns.
    const int error = ::posix_spawn(&pid_, arguments.at(0).c_str(), &actions, &attributes,
                                    Pointers(arguments).data(), Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number rather than setting errno.
    if (error != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
    }
    // The write ends are destroyed when out and err go out of scope, so only the child holds them.
    // The reads end once the child, and anything it passed them to, closes them.
    out_ = std::move(out.read);
    err_ = std::move(err.read);
}

ChildProcess::~ChildProcess() {
    // pid_ is -1 after a failed spawn or a finished Wait, and then there is nothing to kill.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

void ChildProcess::Signal(int signalNumber) const { ::kill(pid_, signalNumber); }

ChildOutcome ChildProcess::Wait(std::chrono::seconds guard) {
    ChildOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + guard;
    // A stream finished with fd set to -1 is skipped by poll and by the read loop.
    pollfd streams[] = {{out_.get(), POLLIN, 0}, {err_.get(), POLLIN, 0}};
    std::string* texts[] = {&outcome.out, &outcome.err};
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // After the kill the loop still falls through to waitpid, so a child that timed out is
        // reaped too.
        if (left.count() <= 0) {
            outcome.timedOut = true;
            ::kill(pid_, SIGKILL);
            break;
        }
        // A poll error other than EINTR ends the loop, and output may then be incomplete.
        if (::poll(streams, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd >= 0 && streams[i].revents != 0 &&
                !ReadSome(streams[i].fd, *texts[i])) {
                streams[i].fd = -1;
            }
        }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // exitStatus stays -1 when a signal ended the child, and endingSignal stays 0 when it exited.
    if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.endingSignal = WTERMSIG(status);
    return outcome;
}

// Wait leaves pid_ at -1, so destroying the temporary afterwards neither kills nor waits.
ChildOutcome RunChild(const ChildOptions& options) { return ChildProcess(options).Wait(); }

}  // namespace vantrel::test
