#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <string_view>

#include "cli/exit_status.h"
#include "vantrel_version.h"

namespace vantrel {

namespace {

constexpr char kProgram[] = "vantrel-cli";

constexpr char kDescription[] =
    "Lists and downloads the chapters of an audiobook from the book site, as the Vantrel "
    "window does.";

constexpr char kFooter[] =
    "Chapters are saved as NAME.mp3 in the folder \"yousheng\" inside your download\n"
    "directory (XDG_DOWNLOAD_DIR, else ~/Downloads), or in --folder DIR.\n"
    "\n"
    "Exit status: 0 when every chapter was saved (or the list printed), 1 when the\n"
    "query or a chapter failed, 2 for a usage error, 130 or 143 when SIGINT or\n"
    "SIGTERM stopped the run.\n"
    "VANTREL_WEB_HOST and VANTREL_MEDIA_HOST replace the site's hosts.\n"
    "See vantrel-cli(1).";

// Decimal only: CLI11's own integer conversion reads "010" as octal and "0x10" as hex,
// which would quietly fetch other chapters than the user typed.
std::optional<int> WholeNumber(std::string_view text, std::string& problem) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) {
        problem = "'" + std::string(text) + "' is beyond the range of chapter numbers";
    } else if (error != std::errc() || stop != end) {
        problem = "'" + std::string(text) + "' is not a whole number";
    } else {
        return value;
    }
    return std::nullopt;
}

const CLI::Validator& ChapterNumberFromOne() {
    static const CLI::Validator validator(
        [](std::string& text) {
            std::string problem;
            const std::optional<int> number = WholeNumber(text, problem);
            if (number && *number < 1) problem = "chapters are numbered from 1";
            return problem;
        },
        "");
    return validator;
}

const CLI::Validator& ChapterNumber() {
    static const CLI::Validator validator(
        [](std::string& text) {
            std::string problem;
            WholeNumber(text, problem);
            return problem;
        },
        "");
    return validator;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The query would only fail later, after a network attempt, on anything else.
const CLI::Validator& WebAddress() {
    static const CLI::Validator validator(
        [](std::string& text) {
            for (const std::string_view scheme : {"http://", "https://"}) {
                if (StartsWithIgnoringCase(text, scheme) && text.size() > scheme.size()) {
                    return std::string();
                }
            }
            return "'" + text + "' is not an http or https address";
        },
        "");
    return validator;
}

const CLI::Validator& FolderName() {
    static const CLI::Validator validator(
        [](std::string& text) { return text.empty() ? std::string("the folder is empty") : ""; },
        "");
    return validator;
}

// A number its option's validator has accepted.
int CheckedNumber(const std::string& text) {
    std::string ignored;
    return WholeNumber(text, ignored).value_or(0);
}

void AddAddress(CLI::App& command, std::string& address) {
    command.add_option("URL", address, "the book's catalogue page, an http or https address")
        ->required()
        ->type_name("")
        ->check(WebAddress());
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
    CLI::App app(kDescription, kProgram);
    app.set_version_flag("--version", std::string(kProgram) + " " + kVersion);
    app.require_subcommand(0, 1);
    app.footer(kFooter);

    ListCommand list;
    CLI::App* listCommand =
        app.add_subcommand("list", "print the book's chapters: a heading, then NUMBER<TAB>NAME");
    AddAddress(*listCommand, list.address);
    listCommand->add_flag("--json", list.json, "print one JSON object instead");

    DownloadCommand download;
    std::string first;
    std::string end;
    std::string folder;
    CLI::App* downloadCommand =
        app.add_subcommand("download", "save chapters FIRST to END-1 as MP3 files");
    AddAddress(*downloadCommand, download.address);
    downloadCommand
        ->add_option("FIRST", first, "the first chapter to save; chapters are numbered from 1")
        ->required()
        ->type_name("NUMBER")
        ->check(ChapterNumberFromOne());
    downloadCommand
        ->add_option("END", end,
                     "the chapter after the last one to save (1 4 saves 1, 2 and 3); "
                     "END <= FIRST saves nothing")
        ->required()
        ->type_name("NUMBER")
        ->check(ChapterNumber());
    CLI::Option* folderOption = downloadCommand->add_option(
        "--folder", folder, "save here, made when missing, instead of the download folder");
    folderOption->type_name("DIR")->check(FolderName());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);  // --help or --version
            return CommandLine{.exitStatus = kExitSuccess};
        }
        err << kProgram << ": " << error.what() << " (see " << kProgram << " --help)\n";
        return CommandLine{.exitStatus = kExitUsage};
    }

    if (listCommand->parsed()) return CommandLine{.command = list};
    if (downloadCommand->parsed()) {
        download.first = CheckedNumber(first);
        download.end = CheckedNumber(end);
        if (folderOption->count() > 0) download.folder = folder;
        return CommandLine{.command = download};
    }
    err << kProgram << ": a command is needed, list or download (see " << kProgram << " --help)\n";
    return CommandLine{.exitStatus = kExitUsage};
}

}  // namespace vantrel
