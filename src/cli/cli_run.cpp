/*
 * Drives one vantrel-cli run. The command line is parsed first. Only when it yields a command are
 * the HTTP library, the progress display, the observer and signal handling set up. Then the
 * settings are loaded with the command's overrides, the session is built and the command runs. The
 * observer's stop state is handed to StopOnSignals. A signal received during the run decides the
 * exit status in place of the command's own.
 */
#include "cli/cli_run.h"

#include <unistd.h>

#include <iostream>
#include <type_traits>

#include "cli/chapter_query.h"
#include "cli/command_line.h"
#include "cli/config_command.h"
#include "cli/download_command.h"
#include "cli/exit_status.h"
#include "cli/list_command.h"
#include "cli/setting_overrides.h"
#include "cli/stop_on_signals.h"
#include "cli/terminal_observer.h"
#include "cli/terminal_text.h"
#include "http/http_library.h"
#include "workflow/downloads_directory.h"
#include "workflow/run_options.h"
#include "workflow/session.h"
#include "workflow/settings.h"

namespace vantrel {

namespace {

// Every command type has an overrides member, so one generic lambda reads it from whichever
// alternative is held.
const SettingOverrides& OverridesOf(const Command& command) {
    return std::visit(
        [](const auto& parsed) -> const SettingOverrides& { return parsed.overrides; }, command);
}

bool QuietRun(const Command& command) {
    // Only download has a quiet option; list and config are never quiet.
    const auto* download = std::get_if<DownloadCommand>(&command);
    return download && download->quiet;
}

// The settings file's, with the command line's options over them. What is wrong with the
// file is said once, and its defaults stand in.
Settings SettingsForRun(const std::filesystem::path& file,
                        const std::filesystem::path& downloadsDirectory, const Command& command,
                        TerminalObserver& observer) {
    const LoadedSettings loaded = LoadSettings(file, downloadsDirectory);
    for (const std::string& problem : loaded.problems) {
        observer.Note(ErrorLine(PrintableText(problem)));
    }
    // Problems in the file are noted but not fatal: the run goes on with what LoadSettings
    // returned.
    return WithOverrides(loaded.settings, OverridesOf(command));
}

int RunCommand(const Command& command, TerminalObserver& observer, const Session& session,
               const std::filesystem::path& settingsFile, const Settings& settings) {
    // if constexpr picks the runner at compile time; the final branch covers ConfigCommand, the
    // third and last alternative.
    return std::visit(
        [&](const auto& parsed) {
            using Parsed = std::decay_t<decltype(parsed)>;
            if constexpr (std::is_same_v<Parsed, ListCommand>) {
                return RunList(parsed, observer, session, settings, std::cout);
            } else if constexpr (std::is_same_v<Parsed, DownloadCommand>) {
                return RunDownload(parsed, observer, session, settings, std::cout);
            } else {
                return RunConfig(settingsFile, settings, session, std::cout);
            }
        },
        command);
}

// Output that did not arrive (a full disk, a closed pipe) is a failure like any other.
int CheckedOutput(int exitStatus, TerminalObserver& observer) {
    std::cout.flush();
    if (std::cout) return exitStatus;
    observer.Note(ErrorLine("无法写入标准输出"));
    // A failing status from the command is kept; only success is turned into a failure.
    return exitStatus == kExitSuccess ? kExitFailure : exitStatus;
}

}  // namespace

int RunCli(int argc, const char* const* argv) {
    const CommandLine commandLine = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.command) return commandLine.exitStatus;
    const Command& command = *commandLine.command;

    // Reached only with a command, so --help, --version and usage errors never initialise the
    // library or touch the terminal.
    InitHttpLibrary();
    TerminalProgress progress(STDERR_FILENO, QuietRun(command));
    TerminalObserver observer(progress);
    const StopOnSignals signals(observer.stop());
    const std::filesystem::path settingsFile = SettingsFilePath();
    // Looked up once: it reads the user's directory list from disk.
    const std::filesystem::path downloads = UserDownloadsDirectory();
    const Settings settings = SettingsForRun(settingsFile, downloads, command, observer);
    Session session{.site = SiteFromEnvironment(downloads),
                    .network = NetworkOptionsFrom(settings)};
    // The settings' download folder, after the overrides, replaces the one the site took from the
    // environment.
    session.site.downloadFolder = settings.downloadFolder;
    const int exitStatus =
        CheckedOutput(RunCommand(command, observer, session, settingsFile, settings), observer);
    // Any signal received overrides the command's own status, even a success.
    return signals.received() != 0 ? ExitStatusAfterSignal(signals.received()) : exitStatus;
}

}  // namespace vantrel
