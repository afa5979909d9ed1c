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
#include "cli/terminal_book_view.h"
#include "http/http_library.h"
#include "workflow/downloads_directory.h"
#include "workflow/globals.h"
#include "workflow/site.h"

namespace vantrel {

namespace {

// The shared state lives for one command, as it does for one run of the window.
class GlobalsScope {
public:
    GlobalsScope() { InitGlobals(); }
    ~GlobalsScope() { FreeGlobals(); }
    GlobalsScope(const GlobalsScope&) = delete;
    GlobalsScope& operator=(const GlobalsScope&) = delete;
};

Site SiteFor(const Command& command) {
    Site site = SiteFromEnvironment(UserDownloadsDirectory());
    if (const auto* download = std::get_if<DownloadCommand>(&command);
        download && download->folder) {
        // The summary says where the files are; "." would not tell a log reader.
        std::error_code unknownWorkingDirectory;
        const std::filesystem::path absolute =
            std::filesystem::absolute(*download->folder, unknownWorkingDirectory);
        site.downloadFolder = absolute.empty() ? *download->folder : absolute;
    }
    return site;
}

int RunCommand(const Command& command, TerminalBookView& view, const Site& site) {
    return std::visit(
        [&](const auto& parsed) {
            if constexpr (std::is_same_v<std::decay_t<decltype(parsed)>, ListCommand>) {
                return RunList(parsed, view, site, std::cout);
            } else {
                return RunDownload(parsed, view, site, std::cout);
            }
        },
        command);
}

// Output that did not arrive (a full disk, a closed pipe) is a failure like any other.
int CheckedOutput(int exitStatus, TerminalBookView& view) {
    std::cout.flush();
    if (std::cout) return exitStatus;
    view.Note(ErrorLine("无法写入标准输出"));
    return exitStatus == kExitSuccess ? kExitFailure : exitStatus;
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
    const CommandLine commandLine = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.command) return commandLine.exitStatus;

    InitHttpLibrary();
    TerminalProgress progress(STDERR_FILENO);
    TerminalBookView view(progress);
    const StopOnSignals signals(view.stop());
    const GlobalsScope globals;
    const int exitStatus =
        CheckedOutput(RunCommand(*commandLine.command, view, SiteFor(*commandLine.command)), view);
    return signals.received() != 0 ? ExitStatusAfterSignal(signals.received()) : exitStatus;
}

}  // namespace vantrel
