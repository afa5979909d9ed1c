/*
 * Runs the command-line download against a fixture site to test batch lists. Each listed book goes
 * to its own folder with its own summary, and a batch total comes last. The exit status is 1 when
 * any book or chapter fails, 2 for an unusable list, and 130 after SIGINT. With --json each book
 * becomes one JSON line, whose keys and value kinds BookLines checks through ExpectShape. With
 * --quiet, only failures remain on standard error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "cli/cli_test_fixture.h"
#include "support/fixture_pages.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Json = nlohmann::json;

// What a script may rely on in each line of download --json: every key, and its type.
enum class Kind { kString, kStringOrNull, kNumber, kBoolean, kObject, kArray };

// Pairs a key with the kind its value must have.
struct Field {
    const char* key;
    Kind kind;
};

bool HasKind(const Json& value, Kind kind) {
    switch (kind) {
        case Kind::kString:
            return value.is_string();
        case Kind::kStringOrNull:
            return value.is_string() || value.is_null();
        case Kind::kNumber:
            // Only integers count as numbers, so a fractional value fails the check.
            return value.is_number_integer();
        case Kind::kBoolean:
            return value.is_boolean();
        case Kind::kObject:
            return value.is_object();
        case Kind::kArray:
            return value.is_array();
    }
    return false;
}

// object has exactly these keys (and those of optional when present), each of its kind.
void ExpectShape(const Json& object, const std::vector<Field>& fields,
                 const std::vector<Field>& optional = {}) {
    ASSERT_TRUE(object.is_object()) << object;
    // The expected size is the required keys plus each optional key that is present, so any extra
    // key fails the size check. A chapter with last has 8 keys, and one without it has 7.
    std::size_t expected = fields.size();
    for (const Field& field : fields) {
        ASSERT_TRUE(object.contains(field.key)) << field.key << " in " << object;
        EXPECT_TRUE(HasKind(object[field.key], field.kind)) << field.key << " in " << object;
    }
    for (const Field& field : optional) {
        if (!object.contains(field.key)) continue;
        ++expected;
        EXPECT_TRUE(HasKind(object[field.key], field.kind)) << field.key << " in " << object;
    }
    EXPECT_EQ(object.size(), expected) << object;
}

// The keys of each line, of its book object and of each chapter. last appears only on a chapter
// that stands for a range.
const std::vector<Field> kBookLine = {
    {"book", Kind::kObject},          {"folder", Kind::kStringOrNull},
    {"complete", Kind::kBoolean},     {"stopped", Kind::kBoolean},
    {"failure", Kind::kStringOrNull}, {"error", Kind::kStringOrNull},
    {"notice", Kind::kStringOrNull},  {"chapters", Kind::kArray},
};
const std::vector<Field> kBook = {
    {"id", Kind::kString},      {"name", Kind::kString},     {"category", Kind::kString},
    {"address", Kind::kString}, {"chapters", Kind::kNumber},
};
const std::vector<Field> kChapter = {
    {"number", Kind::kNumber}, {"name", Kind::kString},   {"file", Kind::kString},
    {"status", Kind::kString}, {"reason", Kind::kString}, {"detail", Kind::kString},
    {"bytes", Kind::kNumber},
};

// Every line of out as JSON, each checked against the shape.
std::vector<Json> BookLines(const std::string& out) {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // Each output line must parse on its own, so the output has to be exactly one object per
        // line.
        Json json = Json::parse(line);
        ExpectShape(json, kBookLine);
        ExpectShape(json["book"], kBook);
        for (const Json& chapter : json["chapters"]) {
            ExpectShape(chapter, kChapter, {{"last", Kind::kNumber}});
            EXPECT_THAT(chapter["status"].get<std::string>(),
                        testing::AnyOf("saved", "skipped", "failed", "not-listed", "stopped"));
        }
        lines.push_back(std::move(json));
    }
    return lines;
}

std::vector<std::string> Statuses(const Json& line) {
    std::vector<std::string> statuses;
    for (const Json& chapter : line["chapters"]) statuses.push_back(chapter["status"]);
    return statuses;
}

// Three books on one site: its own, 三国演义, a second one listing the same chapter names
// (the site finds a play page by the chapter's name), and one whose page is missing.
class BatchDownloadTest : public CliTest {
protected:
    // The fixture's book has 3 chapters, and the second book has 2. Because play pages are found
    // by chapter name, a change to chapter 2's media affects both books.
    void SetUp() override {
        StartSite(SampleBook(3));
        FixtureBook second = SampleBook(2);
        second.id = "100";
        second.name = "水浒传";
        site().ServeWebPage("/yousheng/disp_100.htm",
                            OkResponse(CataloguePage(second), "text/html; charset=gb2312"));
    }

    std::string SecondUrl() const {
        return "https://" + site().webHost() + "/yousheng/disp_100.htm";
    }
    std::string MissingUrl() const {
        return "https://" + site().webHost() + "/yousheng/disp_404.htm";
    }

    // Writes home()/books.txt, replacing whatever an earlier call wrote.
    fs::path WriteBatch(const std::string& lines) const {
        const fs::path file = home() / "books.txt";
        std::ofstream(file) << lines;
        return file;
    }
};

TEST_F(BatchDownloadTest, EachBookGoesToItsOwnFolderWithASummaryEachAndTheTotalsLast) {
    // The list mixes a comment, a blank line, spaces around an address and a \r\n ending, all of
    // which must be accepted. The missing book sits between the two good ones.
    const fs::path batch = WriteBatch("# my books\n\n  " + url() + "  \n" + MissingUrl() +
                                      "\r\n   # later\n" + SecondUrl() + "\n");
    const ChildOutcome run = Run({"download", "--batch-file", batch.string(), "--all"});
    // Status 1 because one book could not be queried, even though no chapter failed. The totals
    // are 3 + 2 = 5 chapters.
    EXPECT_EQ(run.exitStatus, 1);
    const fs::path first = DefaultFolder() / "三国演义";
    const fs::path second = DefaultFolder() / "水浒传";
    EXPECT_EQ(run.out, "下载完成\n文件保存在：" + first.string() + "\n" + "下载完成\n文件保存在：" +
                           second.string() + "\n" +
                           "批量下载结束：共 3 本书，成功 5 章，失败 0 章，1 本书未能下载\n");
    EXPECT_THAT(run.err, HasSubstr("vantrel-cli: 查询失败：服务器返回错误 (HTTP 404)\n"));
    EXPECT_THAT(
        run.err,
        EndsWith("vantrel-cli: 批量下载结束：共 3 本书，成功 5 章，失败 0 章，1 本书未能下载\n"));
    EXPECT_TRUE(fs::exists(first / "第3集.mp3"));
    EXPECT_TRUE(fs::exists(second / "第2集.mp3"));
    // The second book lists only 2 chapters.
    EXPECT_FALSE(fs::exists(second / "第3集.mp3"));

    // Without the missing book every chapter is there: skipped, and the status is 0.
    const ChildOutcome again =
        Run({"download", "--batch-file", WriteBatch(url() + "\n" + SecondUrl()).string(), "--all"});
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_THAT(again.out, EndsWith("\n批量下载完成：共 2 本书，成功 0 章，跳过 5 章（已保存）\n"));
}

TEST_F(BatchDownloadTest, AFailedChapterOfAnyBookMakesTheStatusOne) {
    // Chapter 2's media fails for both books, so each saves 1 and fails 1 of chapters 1-2, giving
    // 2 and 2 in total.
    site().ServeMediaFile(2, ErrorResponse(404, "Not Found"));
    const ChildOutcome run =
        Run({"download", "--batch-file", WriteBatch(url() + "\n" + SecondUrl()).string(),
             "--chapters", "1-2", "--flat", "--force"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.out, EndsWith("\n批量下载结束：共 2 本书，成功 2 章，失败 2 章\n"));
    // In a batch a failure on standard error names its book.
    EXPECT_THAT(run.err, HasSubstr("vantrel-cli: 《水浒传》下载结束：成功 1 章，失败 1 章"));
}

TEST_F(BatchDownloadTest, JsonIsOneObjectALinePerBookAndQuietLeavesOnlyFailures) {
    const fs::path batch = WriteBatch(url() + "\n" + MissingUrl() + "\n" + SecondUrl() + "\n");
    // With 2,3-9 against books of 3 and 2 chapters, the first book saves 2 and 3 and reports 4 to
    // 9 as one not-listed entry with number 4 and last 9. The second saves 2 and reports 3 to 9.
    const ChildOutcome run = Run(
        {"download", "--batch-file", batch.string(), "--chapters", "2,3-9", "--json", "--quiet"});
    EXPECT_EQ(run.exitStatus, 1);
    const std::vector<Json> lines = BookLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;

    const Json& first = lines[0];
    EXPECT_EQ(first["book"], Json({{"id", "27417"},
                                   {"name", "三国演义"},
                                   {"category", "评书"},
                                   {"address", url()},
                                   {"chapters", 3}}));
    EXPECT_EQ(first["folder"], (DefaultFolder() / "三国演义").string());
    EXPECT_EQ(first["complete"], false);
    EXPECT_EQ(first["failure"], nullptr);
    EXPECT_THAT(Statuses(first), testing::ElementsAre("saved", "saved", "not-listed"));
    EXPECT_EQ(first["chapters"][0]["number"], 2);
    EXPECT_EQ(first["chapters"][0]["file"], "第2集.mp3");
    EXPECT_EQ(first["chapters"][0]["bytes"], site().book().chapters[1].audio.size());
    EXPECT_EQ(first["chapters"][2]["number"], 4);
    EXPECT_EQ(first["chapters"][2]["last"], 9);
    EXPECT_FALSE(first["chapters"][0].contains("last"));

    const Json& missing = lines[1];
    // A book whose query fails still gets a line, with failure set, no folder and no chapters.
    EXPECT_EQ(missing["failure"], "query");
    EXPECT_EQ(missing["folder"], nullptr);
    EXPECT_EQ(missing["book"]["address"], MissingUrl());
    EXPECT_THAT(missing["chapters"], IsEmpty());

    EXPECT_THAT(Statuses(lines[2]), testing::ElementsAre("saved", "not-listed"));
    EXPECT_EQ(lines[2]["chapters"][1]["number"], 3);
    EXPECT_EQ(lines[2]["chapters"][1]["last"], 9);

    // Quiet: no heading, no chapter lines; each failure is there, with its book.
    EXPECT_THAT(run.err, Not(HasSubstr("[1/")));
    EXPECT_THAT(run.err, Not(HasSubstr("分类")));
    EXPECT_THAT(run.err, HasSubstr("vantrel-cli: 查询失败：服务器返回错误 (HTTP 404)\n"));
    EXPECT_THAT(run.err, HasSubstr("vantrel-cli: 《三国演义》第 4 至 9 章：列表中没有此章\n"));
    EXPECT_THAT(run.err, HasSubstr("vantrel-cli: 《水浒传》第 3 至 9 章：列表中没有此章\n"));

    // One book, every chapter there: a complete line, nothing on standard error.
    const ChildOutcome single = Run({"download", url(), "--all", "--json", "--quiet"});
    EXPECT_EQ(single.exitStatus, 0);
    EXPECT_THAT(single.err, IsEmpty());
    const std::vector<Json> singleLines = BookLines(single.out);
    ASSERT_EQ(singleLines.size(), 1u);
    EXPECT_EQ(singleLines[0]["complete"], true);
    EXPECT_THAT(Statuses(singleLines[0]), testing::ElementsAre("saved", "skipped", "skipped"));
    EXPECT_EQ(singleLines[0]["chapters"][1]["file"], "第2集.mp3");
}

TEST_F(BatchDownloadTest, QuietWithoutJsonPrintsNothingOnStandardOutput) {
    // Without --json and with nothing failing, --quiet leaves both streams empty.
    const ChildOutcome run = Run({"download", url(), "1", "3", "--quiet"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_THAT(run.out, IsEmpty());
    EXPECT_THAT(run.err, IsEmpty());
}

TEST_F(BatchDownloadTest, ABadBatchListIsAUsageErrorBeforeAnythingIsFetched) {
    const struct {
        std::string file;  // written unless empty
        const char* error;
    } cases[] = {
        {url() + "\n\nwww.example.org/disp_1.htm\n",
         ":3: 'www.example.org/disp_1.htm' is not an http or https address\n"},
        {"", "cannot read "},
    };
    for (const auto& c : cases) {
        fs::remove(home() / "books.txt");
        if (!c.file.empty()) WriteBatch(c.file);
        const ChildOutcome run =
            Run({"download", "--batch-file", (home() / "books.txt").string(), "--all"});
        // Status 2 with nothing on standard output, and the check after the loop confirms the site
        // was never asked for a page.
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr(c.error));
        EXPECT_THAT(run.err, testing::StartsWith("vantrel-cli: "));
    }
    EXPECT_THAT(site().WebRequests(), IsEmpty());

    // Standard input, empty here: nothing to do.
    const ChildOutcome empty = Run({"download", "--batch-file", "-", "--all"});
    EXPECT_EQ(empty.exitStatus, 0);
    EXPECT_EQ(empty.out, "批量下载完成：共 0 本书，成功 0 章\n");
}

bool AppearsSoon(const fs::path& path) {
    // Polls every 5 ms for up to 30 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(BatchDownloadTest, SigintStopsTheWholeBatch) {
    // Chapter 2 is padded with 200,000 zero bytes and served at 8,000 bytes per second, about 25
    // seconds. Its .part file therefore stays long enough to send the signal mid-download.
    Response slow =
        OkResponse(site().book().chapters[1].audio + std::string(200'000, '\0'), "audio/mpeg");
    slow.bytesPerSecond = 8'000;
    site().ServeMediaFile(2, slow);
    ChildProcess child(
        Options({"download", "--batch-file", WriteBatch(url() + "\n" + SecondUrl()).string(),
                 "--all", "--flat"}));
    ASSERT_TRUE(AppearsSoon(DefaultFolder() / "第2集.mp3.part"));
    child.Signal(SIGINT);
    const ChildOutcome run = child.Wait();
    // 130 is 128 plus SIGINT's number 2, the usual status for a process ended by that signal.
    EXPECT_EQ(run.exitStatus, 130) << "ended by signal " << run.endingSignal;
    // Only chapter 1 of the first book was saved, so the summary lists it and counts the second
    // book as not started.
    EXPECT_EQ(run.out,
              "下载已停止：成功 1 章，失败 0 章\n"
              "第 1 章「第1集」\n"
              "文件保存在：" +
                  DefaultFolder().string() +
                  "\n"
                  "批量下载已停止：共 2 本书，成功 1 章，失败 0 章，1 本书未开始\n");
    // The second book's page was never requested.
    for (const RecordedRequest& request : site().WebRequests()) {
        EXPECT_THAT(request.target, Not(HasSubstr("disp_100"))) << "the second book waits";
    }
    // The interrupted chapter's partial file is removed.
    EXPECT_FALSE(fs::exists(DefaultFolder() / "第2集.mp3.part"));
}

}  // namespace
}  // namespace vantrel::test
