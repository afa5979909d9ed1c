#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace vantrel {

// vantrel-cli list URL [--json]
struct ListCommand {
    std::string address;
    bool json = false;
};

// vantrel-cli download URL FIRST END [--folder DIR]: chapters FIRST to END - 1.
struct DownloadCommand {
    std::string address;
    int first = 1;  // at least 1
    int end = 1;
    std::optional<std::filesystem::path> folder;  // the user's download folder when absent
};

using Command = std::variant<ListCommand, DownloadCommand>;

// The command to run, or, when the command line asks for none, the exit status: 0 after
// --help or --version, 2 after a usage error.
struct CommandLine {
    std::optional<Command> command{};
    int exitStatus = 0;
};

// Help and version go to out; a usage error goes to err as one line.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace vantrel
