#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "cli/setting_overrides.h"
#include "workflow/chapter_numbers.h"

namespace vantrel {

// vantrel-cli list URL [--json] [--folder DIR] [--flat] [--proxy URL]
struct ListCommand {
    std::string address;
    bool json = false;
    SettingOverrides overrides{};
};

// vantrel-cli download URL FIRST END | URL --chapters LIST | URL --all
//                      | --batch-file FILE (--chapters LIST | --all)
struct DownloadCommand {
    std::string address;                   // empty with a batch file
    std::optional<std::string> batchFile;  // "-" for standard input
    // The chapters: FIRST to END - 1 when numbers is empty, else the list (or --all).
    int first = 1;  // at least 1
    int end = 1;
    std::optional<ChapterNumbers> numbers;
    bool force = false;
    bool json = false;   // one JSON object per book on standard output instead of summaries
    bool quiet = false;  // no progress, no summaries; failures still on standard error
    SettingOverrides overrides{};
};

// vantrel-cli config: the settings file and the settings in effect.
struct ConfigCommand {
    SettingOverrides overrides{};
};

using Command = std::variant<ListCommand, DownloadCommand, ConfigCommand>;

// The command to run, or, when the command line asks for none, the exit status: 0 after
// --help or --version, 2 after a usage error.
struct CommandLine {
    std::optional<Command> command{};
    int exitStatus = 0;
};

// Why text is not an address the book can be queried at; empty when it is one.
std::string WebAddressProblem(std::string_view text);

// Help and version go to out; a usage error goes to err as one line.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace vantrel
