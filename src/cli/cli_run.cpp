#include "cli/cli_run.h"

#include <unistd.h>

#include <iostream>
#include <system_error>
#include <type_traits>

#include "cli/chapter_query.h"
#include "cli/command_line.h"
#include "cli/download_command.h"
#include "cli/exit_status.h"
#include "cli/list_command.h"
#include "cli/stop_on_signals.h"
#include "cli/terminal_observer.h"
#include "http/http_library.h"
#include "workflow/downloads_directory.h"
#include "workflow/session.h"

namespace vantrel {

namespace {

// The summary says where the files are; "." would not tell a log reader.
std::filesystem::path FolderFor(const DownloadCommand& command, const Site& site) {
    if (!command.folder) return site.downloadFolder;
    std::error_code unknownWorkingDirectory;
    const std::filesystem::path absolute =
        std::filesystem::absolute(*command.folder, unknownWorkingDirectory);
    return absolute.empty() ? *command.folder : absolute;
}

int RunCommand(const Command& command, TerminalObserver& observer, const Session& session) {
    return std::visit(
        [&](const auto& parsed) {
            if constexpr (std::is_same_v<std::decay_t<decltype(parsed)>, ListCommand>) {
                return RunList(parsed, observer, session, std::cout);
            } else {
                return RunDownload(parsed, observer, session, FolderFor(parsed, session.site),
                                   std::cout);
            }
        },
        command);
}

// Output that did not arrive (a full disk, a closed pipe) is a failure like any other.
int CheckedOutput(int exitStatus, TerminalObserver& observer) {
    std::cout.flush();
    if (std::cout) return exitStatus;
    observer.Note(ErrorLine("无法写入标准输出"));
    return exitStatus == kExitSuccess ? kExitFailure : exitStatus;
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
    const CommandLine commandLine = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.command) return commandLine.exitStatus;

    InitHttpLibrary();
    TerminalProgress progress(STDERR_FILENO);
    TerminalObserver observer(progress);
    const StopOnSignals signals(observer.stop());
    const Session session{.site = SiteFromEnvironment(UserDownloadsDirectory())};
    const int exitStatus =
        CheckedOutput(RunCommand(*commandLine.command, observer, session), observer);
    return signals.received() != 0 ? ExitStatusAfterSignal(signals.received()) : exitStatus;
}

}  // namespace vantrel
