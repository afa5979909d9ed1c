/*
 * Parses vantrel-cli's command line with CLI11 into one Command. Three subcommands are declared
 * against local variables, with validators that run during parsing, so the conversions afterwards
 * only see text that was accepted. For download, the rules that tie options together are checked
 * by DownloadArgumentsProblem before any text is converted. Help, version and usage errors come
 * back as an exit status with no command.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "cli/exit_status.h"
#include "http/proxy_address.h"
#include "vantrel_version.h"
#include "workflow/byte_rate.h"

namespace vantrel {

namespace {

constexpr char kProgram[] = "vantrel-cli";

constexpr char kDescription[] =
    "Lists and downloads the chapters of an audiobook from the book site, as the Vantrel "
    "window does.";

constexpr char kFooter[] =
    "Chapters are saved as NAME.mp3 in a folder named after the book inside the download\n"
    "folder: the settings file's download_folder, else \"yousheng\" in your download\n"
    "directory (XDG_DOWNLOAD_DIR, else ~/Downloads), or --folder DIR. A record in that\n"
    "folder lets a later run skip the chapters already saved.\n"
    "\n"
    "Settings come from $XDG_CONFIG_HOME/vantrel/vantrel.toml, which the window writes;\n"
    "options win over it for one run. `vantrel-cli config` shows what is in effect.\n"
    "\n"
    "Examples:\n"
    "  vantrel-cli list URL\n"
    "  vantrel-cli download URL 1 11                   # chapters 1 to 10\n"
    "  vantrel-cli download URL --chapters 5-7,9,12-   # 5, 6, 7, 9 and 12 to the end\n"
    "  vantrel-cli download URL --all --flat --folder ~/books --numbered\n"
    "  vantrel-cli download --batch-file books.txt --all --json --quiet\n"
    "  vantrel-cli download URL --all --proxy socks5h://127.0.0.1:1080 --limit-rate 500K\n"
    "\n"
    "Exit status: 0 when every chapter was saved or already there (or the list printed),\n"
    "1 when a query or a chapter failed, 2 for a usage error, 130 or 143 when SIGINT or\n"
    "SIGTERM stopped the run.\n"
    "VANTREL_WEB_HOST and VANTREL_MEDIA_HOST replace the site's hosts.\n"
    "See vantrel-cli(1).";

// The longest pause between chapters a command line may ask for: a day.
constexpr double kLongestPause = 86400.0;

// Decimal only: CLI11's own integer conversion reads "010" as octal and "0x10" as hex,
// which would quietly fetch other chapters than the user typed.
std::optional<int> WholeNumber(std::string_view text, std::string& problem) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars reads decimal only, with no leading spaces and no '+'. A leading '-' is accepted,
    // so "-3" comes back as a number and the caller checks the range.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Overflow gets its own message. "99999999999" is beyond the range; "1a" stops early and ""
    // fails outright, so both are "not a whole number".
    if (error == std::errc::result_out_of_range) {
        problem = "'" + std::string(text) + "' is beyond the range of chapter numbers";
    } else if (error != std::errc() || stop != end) {
        problem = "'" + std::string(text) + "' is not a whole number";
    } else {
        return value;
    }
    return std::nullopt;
}

CLI::Validator Check(std::function<std::string(std::string&)> check) {
    // The check returns the problem, or empty to accept, which is how CLI11 validators report.
    return CLI::Validator(std::move(check), "");
}

const CLI::Validator& ChapterNumberFromOne() {
    // Built once on first use, then reused by every parse.
    static const CLI::Validator validator = Check([](std::string& text) {
        std::string problem;
        const std::optional<int> number = WholeNumber(text, problem);
        // Zero and negative numbers parse but are refused here; a non-number keeps WholeNumber's
        // message.
        if (number && *number < 1) problem = "chapters are numbered from 1";
        return problem;
    });
    return validator;
}

const CLI::Validator& ChapterNumber() {
    static const CLI::Validator validator = Check([](std::string& text) {
        std::string problem;
        // END only has to be a whole number: 0 or a negative passes, and END <= FIRST simply saves
        // nothing.
        WholeNumber(text, problem);
        return problem;
    });
    return validator;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

const CLI::Validator& WebAddress() {
    static const CLI::Validator validator =
        Check([](std::string& text) { return WebAddressProblem(text); });
    return validator;
}

const CLI::Validator& FolderName() {
    static const CLI::Validator validator = Check(
        [](std::string& text) { return text.empty() ? std::string("the folder is empty") : ""; });
    return validator;
}

const CLI::Validator& ProxyUrl() {
    static const CLI::Validator validator =
        Check([](std::string& text) { return ProxyUrlProblem(text); });
    return validator;
}

const CLI::Validator& ByteRate() {
    static const CLI::Validator validator = Check([](std::string& text) {
        // Accepts exactly what ParseByteRate accepts, so the later parse in Read has a value.
        if (ParseByteRate(text)) return std::string();
        return "'" + text + "' is not a rate such as 500K, 1.5M or 100000 (bytes per second)";
    });
    return validator;
}

std::optional<double> Seconds(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format refuses exponents: "1e3" stops at 'e' and fails the end check. Empty text,
    // trailing characters, inf and nan are refused too.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Inclusive range: "0" and "86400" pass, "-1" and "86400.5" do not.
    if (value < 0 || value > kLongestPause) return std::nullopt;
    return value;
}

const CLI::Validator& PauseSeconds() {
    static const CLI::Validator validator = Check([](std::string& text) {
        if (Seconds(text)) return std::string();
        return "'" + text + "' is not a number of seconds from 0 to 86400";
    });
    return validator;
}

const CLI::Validator& ChapterList() {
    static const CLI::Validator validator = Check([](std::string& text) {
        std::string problem;
        ParseChapterList(text, problem);
        return problem;
    });
    return validator;
}

// A value its option's validator has accepted.
int CheckedNumber(const std::string& text) {
    std::string ignored;
    // The 0 is not reached for text the validator accepted.
    return WholeNumber(text, ignored).value_or(0);
}

ChapterNumbers CheckedChapterList(const std::string& text) {
    std::string ignored;
    return ParseChapterList(text, ignored).value_or(ChapterNumbers());
}

// The options that stand in for a setting, bound to one command's overrides. CLI11 fills
// plain variables; which options were given is read from the options afterwards.
class SettingOptions {
public:
    // Bit flags: kEvery is kFolder | kNetwork | kFiles (1 | 2 | 4 = 7). list asks for 3, so it
    // gets the folder and network options but no file options.
    enum Which { kFolder = 1, kNetwork = 2, kFiles = 4, kEvery = 7 };

    // Options not asked for stay null, and Given treats null as not given, so Read works for any
    // mix.
    SettingOptions(CLI::App& command, int which) {
        if (which & kFolder) {
            // add_option binds to this object's members, so the object must outlive app.parse for
            // the values to land.
            folder_ = command.add_option(
                "--folder", folderText_,
                "the download folder for this run instead of the settings' (made when "
                "missing), e.g. --folder ~/books");
            folder_->type_name("DIR")->check(FolderName());
            flat_ = command.add_flag("--flat", flatValue_,
                                     "straight into the download folder, without a folder per "
                                     "book (book_folders = false)");
        }
        if (which & kFiles) {
            numbered_ =
                command.add_flag("--numbered", numberedValue_,
                                 "file names begin with the chapter's number: \"007 第7集.mp3\"");
            tags_ = command.add_flag("--tags", tagsValue_,
                                     "write title, album, track and genre into each file");
            noTags_ = command.add_flag("--no-tags", noTagsValue_,
                                       "write no tags, whatever the settings say");
            // Giving both --tags and --no-tags is a usage error from CLI11, so Read never sees
            // both.
            tags_->excludes(noTags_);
            pause_ = command.add_option("--pause", pauseText_,
                                        "wait this long between chapters, e.g. --pause 1.5");
            pause_->type_name("SECONDS")->check(PauseSeconds());
        }
        if (which & kNetwork) {
            proxy_ = command.add_option(
                "--proxy", proxyText_,
                "every request through this proxy (http, https, socks5, socks5h), e.g. "
                "--proxy socks5h://127.0.0.1:1080; --proxy '' for none, whatever the "
                "environment's http_proxy says");
            proxy_->type_name("URL")->check(ProxyUrl());
            limitRate_ = command.add_option(
                "--limit-rate", limitRateText_,
                "at most this many bytes per second for the MP3 files, e.g. 500K or 1.5M; 0 "
                "for no limit");
            limitRate_->type_name("RATE")->check(ByteRate());
        }
    }

    SettingOverrides Read() const {
        SettingOverrides overrides;
        if (Given(folder_)) overrides.folder = folderText_;
        // flat and numbered are plain booleans that are false when the flag is absent; tags is
        // optional, so absent and --no-tags differ.
        overrides.flat = Given(flat_);
        overrides.numbered = Given(numbered_);
        if (Given(tags_)) overrides.tags = true;
        if (Given(noTags_)) overrides.tags = false;
        // Presence decides, not the value, so --proxy '' passes an empty proxy on as an override.
        if (Given(proxy_)) overrides.proxy = proxyText_;
        // Validators have accepted these texts, so both parses give values.
        if (Given(limitRate_)) overrides.limitRate = ParseByteRate(limitRateText_);
        if (Given(pause_)) overrides.pause = Seconds(pauseText_);
        return overrides;
    }

private:
    // count() is how often the option appeared on this subcommand; a null option counts as absent.
    static bool Given(const CLI::Option* option) { return option && option->count() > 0; }

    std::string folderText_;
    std::string proxyText_;
    std::string limitRateText_;
    std::string pauseText_;
    bool flatValue_ = false;
    bool numberedValue_ = false;
    bool tagsValue_ = false;
    bool noTagsValue_ = false;
    CLI::Option* folder_ = nullptr;
    CLI::Option* flat_ = nullptr;
    CLI::Option* numbered_ = nullptr;
    CLI::Option* tags_ = nullptr;
    CLI::Option* noTags_ = nullptr;
    CLI::Option* proxy_ = nullptr;
    CLI::Option* limitRate_ = nullptr;
    CLI::Option* pause_ = nullptr;
};

CLI::Option* AddAddress(CLI::App& command, std::string& address, bool required) {
    CLI::Option* option =
        command.add_option("URL", address, "the book's catalogue page, an http or https address");
    option->type_name("")->check(WebAddress());
    // Required only for list; download may take --batch-file instead.
    if (required) option->required();
    return option;
}

// What the parser cannot say on its own about the download's arguments: which chapters,
// and of which books. Empty when they fit together.
std::string DownloadArgumentsProblem(bool address, bool batch, bool range, bool firstOnly,
                                     bool list, bool all) {
    // address == batch is true when both or neither is given; exactly one source is needed.
    if (address == batch) return "give either a URL or --batch-file FILE";
    // firstOnly means FIRST without END. Positionals fill in order, so END cannot appear without
    // FIRST.
    if (firstOnly) return "END: the chapter after the last one to save is missing";
    // Counting catches mixes: FIRST END with --all counts 2 and is refused, while nothing at all
    // counts 0.
    const int ways = int(range) + int(list) + int(all);
    if (ways == 0) return "say which chapters: FIRST END, --chapters LIST or --all";
    if (ways > 1) return "FIRST END, --chapters and --all each say which chapters: give one";
    // With a batch file, only --chapters or --all may choose the chapters.
    if (batch && range) return "with --batch-file, say which chapters with --chapters or --all";
    return {};
}

}  // namespace

std::string WebAddressProblem(std::string_view text) {
    // The query would only fail later, after a network attempt, on anything else.
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithIgnoringCase(text, scheme) && text.size() > scheme.size()) return {};
    }
    return "'" + std::string(text) + "' is not an http or https address";
}

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
    CLI::App app(kDescription, kProgram);
    app.set_version_flag("--version", std::string(kProgram) + " " + kVersion);
    // Zero or one subcommand. With none, parsing succeeds and the end of this function reports the
    // missing command.
    app.require_subcommand(0, 1);
    app.footer(kFooter);

    ListCommand list;
    CLI::App* listCommand = app.add_subcommand(
        "list",
        "print the book's chapters: a heading, then NUMBER<TAB>NAME, with a * after the number "
        "of each chapter already saved");
    AddAddress(*listCommand, list.address, true);
    listCommand->add_flag("--json", list.json, "print one JSON object instead");
    // Must stay alive until Read below, since CLI11 writes into its members during parse.
    const SettingOptions listSettings(*listCommand,
                                      SettingOptions::kFolder | SettingOptions::kNetwork);

    DownloadCommand download;
    // FIRST, END and --chapters are kept as text so the decimal validators see them; they are
    // converted only after the combination checks.
    std::string first;
    std::string end;
    std::string chapterList;
    std::string batchFile;
    bool all = false;
    CLI::App* downloadCommand = app.add_subcommand(
        "download",
        "save chapters as MP3 files: URL FIRST END saves FIRST to END-1, URL --chapters LIST "
        "or URL --all; --batch-file FILE with --chapters or --all saves from many books");
    // URL is the first positional, then FIRST and END, so "download URL 1 11" fills them in that
    // order.
    CLI::Option* addressOption = AddAddress(*downloadCommand, download.address, false);
    CLI::Option* firstOption =
        downloadCommand
            ->add_option("FIRST", first, "the first chapter to save; chapters are numbered from 1")
            ->type_name("NUMBER")
            ->check(ChapterNumberFromOne());
    CLI::Option* endOption = downloadCommand
                                 ->add_option("END", end,
                                              "the chapter after the last one to save (1 4 "
                                              "saves 1, 2 and 3); END <= FIRST saves nothing")
                                 ->type_name("NUMBER")
                                 ->check(ChapterNumber());
    CLI::Option* chaptersOption =
        downloadCommand
            ->add_option("--chapters", chapterList,
                         "numbers and ranges, e.g. 5-7,9,12- (12- runs to the last chapter)")
            ->type_name("LIST")
            ->check(ChapterList());
    downloadCommand->add_flag("--all", all, "every chapter of the book");
    CLI::Option* batchOption =
        downloadCommand
            ->add_option("--batch-file", batchFile,
                         "one catalogue address a line (blank lines and lines starting with # "
                         "are left out; - reads standard input); each book in turn")
            ->type_name("FILE");
    downloadCommand->add_flag("--force", download.force,
                              "fetch every chapter again, even those already saved");
    downloadCommand->add_flag("--json", download.json,
                              "one JSON object a line on standard output for each book, "
                              "instead of the summaries");
    downloadCommand->add_flag("--quiet,-q", download.quiet,
                              "no progress and no summaries; failures still on standard error");
    const SettingOptions downloadSettings(*downloadCommand, SettingOptions::kEvery);

    CLI::App* configCommand = app.add_subcommand(
        "config",
        "print the settings file's path, the settings in effect and the proxy each host is "
        "reached through");
    const SettingOptions configSettings(*configCommand, SettingOptions::kEvery);

    try {
        // Validators run inside parse; a refused value throws a ParseError carrying the
        // validator's problem.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive as ParseErrors with the success exit code.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);  // --help or --version
            return CommandLine{.exitStatus = kExitSuccess};
        }
        err << kProgram << ": " << error.what() << " (see " << kProgram << " --help)\n";
        return CommandLine{.exitStatus = kExitUsage};
    }

    // parsed() tells which subcommand was used; at most one can be.
    if (listCommand->parsed()) {
        list.overrides = listSettings.Read();
        return CommandLine{.command = list};
    }
    if (configCommand->parsed()) {
        return CommandLine{.command = ConfigCommand{.overrides = configSettings.Read()}};
    }
    if (downloadCommand->parsed()) {
        // END being given is what makes a range, because END cannot fill without FIRST before it.
        const bool range = endOption->count() > 0;
        const std::string problem = DownloadArgumentsProblem(
            addressOption->count() > 0, batchOption->count() > 0, range,
            firstOption->count() > 0 && !range, chaptersOption->count() > 0, all);
        if (!problem.empty()) {
            err << kProgram << ": " << problem << " (see " << kProgram << " download --help)\n";
            return CommandLine{.exitStatus = kExitUsage};
        }
        if (range) {
            // numbers stays empty, which DownloadCommand reads as FIRST to END-1: 1 11 gives
            // chapters 1 to 10.
            download.first = CheckedNumber(first);
            download.end = CheckedNumber(end);
        } else if (all) {
            download.numbers = ChapterNumbers::All();
        } else {
            download.numbers = CheckedChapterList(chapterList);
        }
        // batchFile stays empty without the option, so an unset value means the single URL.
        if (batchOption->count() > 0) download.batchFile = batchFile;
        download.overrides = downloadSettings.Read();
        return CommandLine{.command = download};
    }
    err << kProgram << ": a command is needed, list, download or config (see " << kProgram
        << " --help)\n";
    return CommandLine{.exitStatus = kExitUsage};
}

}  // namespace vantrel
