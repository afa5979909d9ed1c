/*
 * Loads and saves the user's settings as a TOML file. LoadSettings starts from the defaults, reads
 * and parses the file, and lets SettingsReader replace each default whose key holds a usable
 * value; each bad value adds one line of text instead of failing the load. SaveSettings parses the
 * existing file again so that keys it does not set survive. It writes the known keys over them and
 * puts the result in place through a temporary file, a rename and an fsync of the folder.
 */
#include "workflow/settings.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <sstream>
#include <system_error>

#include "text/code_page.h"
#include "workflow/byte_rate.h"
#include "workflow/download_folder_check.h"
#include "workflow/file_descriptor.h"
#include "workflow/file_error_text.h"
#include "workflow/home_directory.h"
#include "workflow/site.h"
#include "workflow/temporary_file.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

constexpr char kDownloadFolderKey[] = "download_folder";
constexpr char kBookFoldersKey[] = "book_folders";
constexpr char kTagsKey[] = "tags";
constexpr char kNumberedNamesKey[] = "numbered_names";
constexpr char kProxyKey[] = "proxy";
constexpr char kLimitRateKey[] = "limit_rate";
constexpr char kPauseKey[] = "pause_between_chapters";

// errno must be read straight after the failing call; each use below does so before any other call
// can change it.
std::error_code LastError() { return {errno, std::generic_category()}; }

std::string Words(std::error_code error) { return TextToUtf8(FileErrorText(error)); }

// The whole file; false with the reason when it cannot be read (ENOENT when it is missing).
bool ReadWholeFile(const fs::path& file, std::string& contents, std::error_code& error) {
    const FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor) {
        error = LastError();
        return false;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor.get(), buffer, sizeof buffer);
        // A read of zero bytes is end of file. EINTR means a signal cut the read short before any
        // data came, so the read is simply made again.
        if (count == 0) return true;
        if (count < 0) {
            if (errno == EINTR) continue;
            error = LastError();
            return false;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

const char* TypeWords(toml::node_type type) {
    switch (type) {
        case toml::node_type::string:
            return "文字";
        case toml::node_type::integer:
            return "整数";
        case toml::node_type::floating_point:
            return "小数";
        case toml::node_type::boolean:
            return "true 或 false";
        case toml::node_type::table:
            return "表";
        case toml::node_type::array:
            return "数组";
        default:
            return "日期或时间";
    }
}

// Reads the known keys of a parsed file into settings, keeping the default of every key
// whose value cannot be used and saying why, a line per key.
class SettingsReader {
public:
    SettingsReader(const toml::table& table, LoadedSettings& loaded)
        : table_(table), settings_(loaded.settings), problems_(loaded.problems) {}

    // Each key is read on its own, so one bad value never affects the others. The order only sets
    // the order of the problem lines.
    void ReadAll() {
        ReadDownloadFolder();
        ReadSwitch(kBookFoldersKey, settings_.bookFolders);
        ReadSwitch(kTagsKey, settings_.tags);
        ReadSwitch(kNumberedNamesKey, settings_.numberedNames);
        ReadProxy();
        ReadLimitRate();
        ReadPause();
    }

private:
    // For example, key proxy with reason X and default Y gives "设置 proxy 无效：X，改用默认值 Y".
    void Report(const char* key, const std::string& why, const std::string& defaultWords) {
        problems_.push_back("设置 " + std::string(key) + " 无效：" + why + "，改用默认值 " +
                            defaultWords);
    }
    void ReportType(const char* key, const char* expected, const toml::node& node,
                    const std::string& defaultWords) {
        Report(key, std::string("应为") + expected + "，文件中是" + TypeWords(node.type()),
               defaultWords);
    }

    void ReadDownloadFolder() {
        const toml::node* node = table_.get(kDownloadFolderKey);
        if (!node) return;
        const std::string defaultWords = settings_.downloadFolder.string();
        const auto* text = node->as_string();
        if (!text) return ReportType(kDownloadFolderKey, "文件夹路径（文字）", *node, defaultWords);
        const std::string& value = text->get();
        fs::path folder;
        if (value == "~" || value.starts_with("~/")) {
            // "~" gives substr(1), the empty string, so the folder is the home directory itself.
            // "~/books" gives substr(2), "books", inside it.
            folder = HomeDirectory() / value.substr(value.size() > 1 ? 2 : 1);
        } else {
            folder = value;
        }
        // An empty value or a relative path such as "books" is refused. A home-based path is
        // checked here too, after expansion.
        if (value.empty() || !folder.is_absolute()) {
            return Report(kDownloadFolderKey,
                          "应为完整路径（以 / 或 ~/ 开头），文件中是 \"" + value + "\"",
                          defaultWords);
        }
        if (std::string problem = DownloadFolderProblem(folder); !problem.empty()) {
            return Report(kDownloadFolderKey, problem, defaultWords);
        }
        settings_.downloadFolder = folder;
    }

    void ReadSwitch(const char* key, bool& setting) {
        const toml::node* node = table_.get(key);
        if (!node) return;
        if (const auto* value = node->as_boolean()) {
            setting = value->get();
        } else {
            ReportType(key, "true 或 false", *node, setting ? "true" : "false");
        }
    }

    void ReadProxy() {
        const toml::node* node = table_.get(kProxyKey);
        if (!node) return;
        const char* defaultWords = "（按环境变量使用代理）";
        const auto* text = node->as_string();
        if (!text) return ReportType(kProxyKey, "代理地址（文字）", *node, defaultWords);
        // Any byte up to and including space (tab and newline among them), or DEL, refuses the
        // whole address. Bytes of 0x80 and above pass.
        for (const unsigned char c : text->get()) {
            if (c <= ' ' || c == 0x7F) {
                return Report(kProxyKey, "代理地址中不能有空格或控制字符", defaultWords);
            }
        }
        settings_.proxy = text->get();
    }

    void ReadLimitRate() {
        const toml::node* node = table_.get(kLimitRateKey);
        if (!node) return;
        const char* defaultWords = "0（不限速）";
        const char* expected = "每秒字节数，如 500000、\"500K\"、\"1.5M\"";
        // An integer is taken as bytes per second and must not be negative. A string goes through
        // ParseByteRate. Any other type is refused with the examples from expected.
        if (const auto* number = node->as_integer()) {
            if (number->get() < 0) return Report(kLimitRateKey, "不能为负数", defaultWords);
            settings_.limitRate = number->get();
        } else if (const auto* text = node->as_string()) {
            const auto rate = ParseByteRate(text->get());
            if (!rate) {
                return Report(kLimitRateKey, "\"" + text->get() + "\" 不是速度，应为" + expected,
                              defaultWords);
            }
            settings_.limitRate = *rate;
        } else {
            ReportType(kLimitRateKey, expected, *node, defaultWords);
        }
    }

    void ReadPause() {
        const toml::node* node = table_.get(kPauseKey);
        if (!node) return;
        const char* defaultWords = "0";
        // Integers and floats are both accepted, so 2 and 1.5 are valid. A fraction stays as
        // given; DownloadOptionsFrom later rounds it to milliseconds.
        double seconds = 0;
        if (const auto* integer = node->as_integer()) {
            seconds = static_cast<double>(integer->get());
        } else if (const auto* number = node->as_floating_point()) {
            seconds = number->get();
        } else {
            return ReportType(kPauseKey, "秒数", *node, defaultWords);
        }
        // TOML allows inf and nan as floats. They are refused before the sign check because nan
        // would pass seconds < 0.
        if (!std::isfinite(seconds)) return Report(kPauseKey, "应为有限的秒数", defaultWords);
        if (seconds < 0) return Report(kPauseKey, "不能为负数", defaultWords);
        settings_.pauseBetweenChapters = seconds;
    }

    const toml::table& table_;
    Settings& settings_;
    std::vector<std::string>& problems_;
};

// Writes every known key over whatever the parsed table held and leaves unknown keys untouched. An
// unset proxy removes the key, so the file goes back to the environment-driven default.
void StoreSettings(const Settings& settings, toml::table& table) {
    table.insert_or_assign(kDownloadFolderKey, settings.downloadFolder.string());
    table.insert_or_assign(kBookFoldersKey, settings.bookFolders);
    table.insert_or_assign(kTagsKey, settings.tags);
    table.insert_or_assign(kNumberedNamesKey, settings.numberedNames);
    if (settings.proxy) {
        table.insert_or_assign(kProxyKey, *settings.proxy);
    } else {
        table.erase(kProxyKey);
    }
    // "512K" reads better than 524288; a rate no unit holds stays a number.
    if (const std::string rate = FormatByteRate(settings.limitRate);
        rate.back() >= '0' && rate.back() <= '9') {
        // A result ending in a digit means no unit fits, so the integer is kept. Otherwise the
        // text is stored, and ReadLimitRate reads it back through ParseByteRate.
        table.insert_or_assign(kLimitRateKey, settings.limitRate);
    } else {
        table.insert_or_assign(kLimitRateKey, rate);
    }
    const double pause = settings.pauseBetweenChapters;
    // Whole seconds are stored as a TOML integer, so 2.0 is written as 2. The 9.0e15 bound keeps
    // the cast within int64 and below 2^53, where every whole double is exact; anything larger or
    // fractional stays a float.
    if (pause == std::floor(pause) && std::abs(pause) < 9.0e15) {
        table.insert_or_assign(kPauseKey, static_cast<std::int64_t>(pause));
    } else {
        table.insert_or_assign(kPauseKey, pause);
    }
}

// Puts contents at file so that a crash leaves either the old file or the new one whole,
// and the rename survives a power cut. A file that was not TOML moves aside first.
std::string ReplaceFile(const fs::path& file, std::string_view contents, bool keepOldAsBad) {
    const auto failure = [&file](std::error_code error) {
        return "无法保存设置文件 " + file.string() + "：" + Words(error);
    };
    TemporaryFile temporary(file, ".");
    // The new contents are written and sealed before the old file is touched, so a failure up to
    // here leaves the old file as it was.
    if (!temporary || !WriteAll(temporary.descriptor(), contents)) return failure(LastError());
    if (const int sealError = temporary.Seal()) {
        return failure({sealError, std::generic_category()});
    }
    // If renaming the unparsable file to .bad fails, the function returns before Replace, so the
    // old file stays in place unchanged.
    if (keepOldAsBad) {
        const fs::path bad = fs::path(file) += ".bad";
        if (::rename(file.c_str(), bad.c_str()) != 0) {
            return "无法把无效的设置文件改名为 " + bad.string() + "：" + Words(LastError());
        }
    }
    if (const int renameError = temporary.Replace(file)) {
        return failure({renameError, std::generic_category()});
    }
    // A failure from here on is still reported, although the new file is already in place under
    // its name.
    const FileDescriptor folder(
        ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder || ::fsync(folder.get()) != 0) return failure(LastError());
    return {};
}

}  // namespace

Settings DefaultSettings(const fs::path& downloadsDirectory) {
    Settings settings;
    settings.downloadFolder = downloadsDirectory / kDownloadFolderName;
    return settings;
}

fs::path SettingsFilePath() { return ConfigHomeDirectory() / "vantrel" / "vantrel.toml"; }

// A missing file is not a problem: the defaults come back with no message. Any other read error,
// or TOML that does not parse, also gives the defaults, with one line saying why.
LoadedSettings LoadSettings(const fs::path& file, const fs::path& downloadsDirectory) {
    LoadedSettings loaded;
    loaded.settings = DefaultSettings(downloadsDirectory);
    std::string contents;
    std::error_code error;
    if (!ReadWholeFile(file, contents, error)) {
        if (error.value() != ENOENT) {
            loaded.problems.push_back("无法读取设置文件 " + file.string() + "：" + Words(error) +
                                      "，全部使用默认设置");
        }
        return loaded;
    }
    toml::table table;
    try {
        table = toml::parse(contents, file.string());
    } catch (const toml::parse_error& failure) {
        loaded.fileIsBad = true;
        const toml::source_position where = failure.source().begin;
        loaded.problems.push_back(
            "设置文件 " + file.string() + " 不是有效的 TOML（第 " + std::to_string(where.line) +
            " 行第 " + std::to_string(where.column) + " 列：" + std::string(failure.description()) +
            "），全部使用默认设置；保存设置时原文件会留作 " + file.filename().string() + ".bad");
        return loaded;
    }
    SettingsReader(table, loaded).ReadAll();
    return loaded;
}

std::string SaveSettings(const fs::path& file, const Settings& settings) {
    // A settings file kept elsewhere behind a symbolic link (a dotfiles repository) stays a
    // link: the file it names is the one replaced.
    std::error_code error;
    fs::path target = file;
    // lstat looks at the link itself, and only a link is resolved. weakly_canonical also resolves
    // a link whose target does not exist yet.
    if (struct stat status{}; ::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        target = fs::weakly_canonical(file, error);
        if (error) return "无法保存设置文件 " + file.string() + "：" + Words(error);
    }

    // The parent folder is created first, so a first save still works when the config folder is
    // missing; a folder that already exists is not an error.
    fs::create_directories(target.parent_path(), error);
    if (error) {
        return "无法创建文件夹 " + target.parent_path().string() + "：" + Words(error);
    }

    toml::table table;
    bool fileIsBad = false;
    std::string contents;
    // An existing file is parsed so that its unknown keys survive. A missing file starts from an
    // empty table. A file that does not parse also starts empty, but it is kept as .bad.
    if (ReadWholeFile(target, contents, error)) {
        try {
            table = toml::parse(contents, target.string());
        } catch (const toml::parse_error&) {
            fileIsBad = true;
        }
    } else if (error.value() != ENOENT) {
        // Replacing a file that cannot be read would lose the keys this version does not know.
        return "无法读取现有的设置文件 " + target.string() + "：" + Words(error);
    }
    StoreSettings(settings, table);
    std::ostringstream text;
    text << table << '\n';
    return ReplaceFile(target, text.str(), fileIsBad);
}

}  // namespace vantrel
