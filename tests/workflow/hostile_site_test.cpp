// The query and the download against a site that fails in every way a real one does, each
// exchange checked on the wire: how many requests, the pause between them, the Range sent,
// and what ends up on disk.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/file_contents.h"
#include "support/fixture_pages.h"
#include "support/silent_mp3.h"
#include "support/text_literals.h"
#include "workflow/book_query.h"
#include "workflow/chapter_download.h"
#include "workflow/workflow_test_fixture.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// This is the stall timeout used in these tests. ExpectPauses also allows one stall as the longest
// a try can take before its pause starts.
constexpr milliseconds kStall{300};
// Three pauses allow four tries in all, the count seen in the "four passing failures" case and the
// catalogue test. A Retry-After of 1 s is within the 2 s limit, and 5 s is not.
const HttpTimeouts kShortTimeouts{
    .connect = std::chrono::seconds(5),
    .stall = kStall,
    .retryPauses = {milliseconds(20), milliseconds(40), milliseconds(80)},
    .longestRetryAfter = std::chrono::seconds(2),
};
// Generous, for a loaded machine or an instrumented build: a bound that catches a hang or
// a pause of the wrong size, not a slow try.
constexpr milliseconds kSlack{1000};
// Written into every chapter file before a download. A failed chapter must leave this exact text
// in place.
constexpr char kEarlier[] = "earlier";

// Measured from when the test site received each request, not from when the client sent it.
milliseconds Between(const RecordedRequest& earlier, const RecordedRequest& later) {
    return std::chrono::duration_cast<milliseconds>(later.received - earlier.received);
}

// An error response with extra headers appended, such as Retry-After.
Answer Status(int status, HeaderLines headers = {}) {
    Response response = ErrorResponse(status, "Refused");
    response.headers.insert(response.headers.end(), headers.begin(), headers.end());
    return Fixed(response);
}

// Built from each request so that a Range is served from its start. Each answer then breaks off
// after the given number of bytes, letting the client creep forward 1000 bytes per try.
Answer CutShortFile(std::string audio, std::size_t bytes) {
    return [audio = std::move(audio), bytes](const RecordedRequest& request) {
        return CutShort(FileResponse(audio, request), bytes);
    };
}

// The body pauses after the given bytes, so the client's stall timeout has to end the try.
Answer StallingFile(std::string audio, std::int64_t bytes) {
    return [audio = std::move(audio), bytes](const RecordedRequest& request) {
        Response response = FileResponse(audio, request);
        response.stallAfterBytes = bytes;
        return response;
    };
}

// The connection is reset after the given bytes, so how much the client kept depends on timing.
Answer ResettingFile(std::string audio, std::int64_t bytes) {
    return [audio = std::move(audio), bytes](const RecordedRequest& request) {
        Response response = FileResponse(audio, request);
        response.resetAfterBytes = bytes;
        return response;
    };
}

// A 206 carrying the file from byte start, whatever was asked for.
Answer PartFrom(const std::string& audio, std::size_t start) {
    // For a 3500-byte file and a start of 500, the Content-Range reads "bytes 500-3499/3500".
    Response response = OkResponse(audio.substr(start), "audio/mpeg");
    response.status = 206;
    response.reason = "Partial Content";
    response.headers.push_back({"Content-Range", "bytes " + std::to_string(start) + "-" +
                                                     std::to_string(audio.size() - 1) + "/" +
                                                     std::to_string(audio.size())});
    return Fixed(response);
}

class HostileSiteTest : public WorkflowTest {
protected:
    void SetUp() override {
        WorkflowTest::SetUp();
        // Short timeouts and pauses keep the retry cases fast while their timing stays measurable.
        SetHttpTimeouts(kShortTimeouts);
    }

    void QueryBook(FixtureBook book) {
        StartSite(std::move(book));
        // Querying fills the chapter list, which the download then reads its chapters from.
        OnQueryClicked(view(), SiteDescription());
    }

    // Chapters first .. end - 1, each over a file an earlier run left.
    void DownloadOverEarlierFiles(int first, int end) {
        fs::create_directories(DownloadFolder());
        // Every chapter file in range is pre-filled, so a chapter that fails can be told apart
        // from one that was never written.
        for (int k = first; k < end; ++k) std::ofstream(ChapterFile(k)) << kEarlier;
        view().editBoxes[EditBox::kFirstChapter] = Text(std::to_string(first));
        // The end chapter is exclusive: 1 and 3 download chapters 1 and 2.
        view().editBoxes[EditBox::kEndChapter] = Text(std::to_string(end));
        OnDownloadClicked(view(), SiteDescription());
    }

    fs::path ChapterFile(int number) const {
        return DownloadFolder() / ("第" + std::to_string(number) + "集.mp3");
    }

    std::string ClosingMessage() {
        // The last summary shown is the one that closed the run, and it is empty when no run
        // closed.
        return view().summaries.empty() ? "" : TextToUtf8(view().summaries.back().message);
    }

    // The closing message's line on chapter number, empty when it has none.
    std::string ReportLine(int number) {
        // The space before 章 keeps chapter 1 from matching chapter 10. The leading newline in the
        // search skips the summary line.
        const std::string start = "第 " + std::to_string(number) + " 章「";
        const std::string message = ClosingMessage();
        const auto at = message.find("\n" + start);
        if (at == std::string::npos) return "";
        // If this is the last line, find returns npos, and the length wraps to cover the rest of
        // the message.
        return message.substr(at + 1, message.find('\n', at + 1) - at - 1);
    }

    void ExpectNoPartFileLeft() {
        for (const auto& entry : fs::directory_iterator(DownloadFolder())) {
            EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
        }
    }
};

// Each pause is at least as long as asked, and not so long that it was another pause.
void ExpectPauses(const std::vector<RecordedRequest>& requests,
                  const std::vector<milliseconds>& pauses, const std::string& what) {
    // Gap i lies between request i and request i+1. It covers the pause and the try before it,
    // hence the upper bound of pause + kStall + kSlack.
    for (std::size_t i = 0; i + 1 < requests.size() && i < pauses.size(); ++i) {
        const milliseconds gap = Between(requests[i], requests[i + 1]);
        EXPECT_GE(gap, pauses[i]) << what << ", pause " << i + 1;
        EXPECT_LT(gap, pauses[i] + kStall + kSlack) << what << ", pause " << i + 1;
    }
}

struct HostileCase {
    std::string what;
    // The play page's answers, given the page the site would send; none: that page.
    std::function<Answers(const Response& page)> playPage;
    // The media file's answers, given the file; none: the file as a web server serves it.
    std::function<Answers(const std::string& audio)> media;
    // The Range header of each media request, in order ("?": any); their number is the
    // number of requests expected.
    std::vector<std::string> ranges;
    // The least pause before each try after the first, of the play page when its answers
    // are given, else of the media file.
    std::vector<milliseconds> pauses;
    // When this is set, the chapter's file must still hold kEarlier and its report line must end
    // with this text.
    std::string reason;  // why the chapter fails; empty when it is saved whole
};

std::vector<HostileCase> HostileCases() {
    // Used by the play-page cases, which serve the media file normally.
    const auto file = [](const std::string& audio) { return Answers{RangedFile(audio)}; };
    std::vector<HostileCase> cases = {
        {"a body cut short goes on where it broke off",
         {},
         [](const std::string& a) {
             // The first answer stops at byte 1000, so the second request asks for bytes=1000- and
             // the two pieces make the whole file.
             return Answers{CutShortFile(a, 1000), RangedFile(a)};
         },
         {"", "bytes=1000-"},
         {milliseconds(20)},
         ""},
        {"a site that cuts every answer short still delivers the file in pieces",
         {},
         [](const std::string& a) { return Answers{CutShortFile(a, 1000)}; },
         {"", "bytes=1000-", "bytes=2000-", "bytes=3000-"},
         {milliseconds(20), milliseconds(40), milliseconds(80)},
         ""},
        {"a stalled body goes on where it stopped",
         {},
         [](const std::string& a) {
             return Answers{StallingFile(a, 1000), RangedFile(a)};
         },
         {"", "bytes=1000-"},
         {milliseconds(20)},
         ""},
        {"a reset body goes on from what arrived",
         {},
         [](const std::string& a) {
             // How much arrived before the reset varies, so the second Range is not checked.
             return Answers{ResettingFile(a, 1000), RangedFile(a)};
         },
         {"", "?"},
         {milliseconds(20)},
         ""},
        {"a server that ignores the range sends the whole file again",
         {},
         [](const std::string& a) {
             // A 200 with the whole file answers the Range request, and the client must start over
             // rather than append.
             return Answers{CutShortFile(a, 1000), Fixed(OkResponse(a, "audio/mpeg"))};
         },
         {"", "bytes=1000-"},
         {milliseconds(20)},
         ""},
        {"a part from the first byte replaces what came",
         {},
         [](const std::string& a) {
             // A 206 that starts at byte 0 is the whole file again and replaces the 1000 bytes
             // already held.
             return Answers{CutShortFile(a, 1000), PartFrom(a, 0)};
         },
         {"", "bytes=1000-"},
         {milliseconds(20)},
         ""},
        {"a part from elsewhere is refused and the whole file asked for",
         {},
         [](const std::string& a) {
             // A 206 that starts at 500 does not match the 1000 asked for. It is refused, and the
             // third request carries no Range.
             return Answers{CutShortFile(a, 1000), PartFrom(a, 500), RangedFile(a)};
         },
         {"", "bytes=1000-", ""},
         {milliseconds(20), milliseconds(40)},
         ""},
        {"a range the server cannot satisfy makes it send the whole file",
         {},
         [](const std::string& a) {
             // After a 416, the next request carries no Range and gets the whole file.
             return Answers{CutShortFile(a, 1000), Status(416), RangedFile(a)};
         },
         {"", "bytes=1000-", ""},
         {milliseconds(20), milliseconds(40)},
         ""},
        {"Retry-After replaces the pause",
         {},
         [](const std::string& a) {
             // The server's Retry-After of 1 s takes the place of the 20 ms pause.
             return Answers{Status(503, {{"Retry-After", "1"}}), RangedFile(a)};
         },
         {"", ""},
         {milliseconds(1000)},
         ""},
        {"a Retry-After beyond the longest wait fails the chapter",
         {},
         [](const std::string&) {
             // A Retry-After of 5 s is over the 2 s limit, so there is no second try, and the
             // reason includes the wait asked for.
             return Answers{Status(503, {{"Retry-After", "5"}})};
         },
         {""},
         {},
         "服务器返回错误 (HTTP 503)，服务器要求 5 秒后再试"},
        {"four passing failures fail the chapter with the last reason",
         {},
         [](const std::string&) {
             // Four statuses use up the first try and the three retries, and the reason reported
             // is the fourth.
             return Answers{Status(502), Status(504), Status(500), Status(503)};
         },
         {"", "", "", ""},
         {milliseconds(20), milliseconds(40), milliseconds(80)},
         "服务器返回错误 (HTTP 503)"},
        {"a file cut short every time without a way to resume fails",
         {},
         [](const std::string& a) {
             // Every answer is a 200 carrying only the first 1000 bytes. The client keeps asking
             // for bytes=1000- and never gets beyond that point.
             return Answers{Fixed(CutShort(OkResponse(a, "audio/mpeg"), 1000))};
         },
         {"", "bytes=1000-", "bytes=1000-", "bytes=1000-"},
         {milliseconds(20), milliseconds(40), milliseconds(80)},
         "文件不完整"},
        {"text instead of audio fails at once",
         {},
         [](const std::string&) {
             // A body that is not audio is refused after one request, with no retry.
             return Answers{Fixed(OkResponse("File not found", "text/plain"))};
         },
         {""},
         {},
         "不是音频文件"},
        {"a play page that fails in passing is asked for again",
         [](const Response& page) {
             // When the play page has answers of its own, the pauses are measured on its requests
             // instead of the media file's.
             return Answers{Status(502), Fixed(page)};
         },
         file,
         {""},
         {milliseconds(20)},
         ""},
        {"a play page cut short is asked for again",
         [](const Response& page) {
             return Answers{Fixed(CutShort(page, 100)), Fixed(page)};
         },
         file,
         {""},
         {milliseconds(20)},
         ""},
        {"a missing play page is not asked for again",
         [](const Response&) { return Answers{Status(404)}; },
         file,
         {},
         {},
         "服务器返回错误 (HTTP 404)"},
    };
    // These statuses count as passing failures. One retry after the first pause gets the file.
    for (int status : {408, 429, 500, 502, 503, 504}) {
        cases.push_back({"status " + std::to_string(status) + " is tried again",
                         {},
                         [status](const std::string& a) {
                             return Answers{Status(status), RangedFile(a)};
                         },
                         {"", ""},
                         {milliseconds(20)},
                         ""});
    }
    // These statuses end the chapter after one request, naming the status.
    for (int status : {403, 404, 410, 501}) {
        cases.push_back({"status " + std::to_string(status) + " is not tried again",
                         {},
                         [status](const std::string&) { return Answers{Status(status)}; },
                         {""},
                         {},
                         "服务器返回错误 (HTTP " + std::to_string(status) + ")"});
    }
    return cases;
}

TEST_F(HostileSiteTest, EveryChapterSurvivesWhatTheSiteDoesOrFailsSayingWhy) {
    const std::vector<HostileCase> cases = HostileCases();
    // Between 3,000 and 4,000 bytes: a site that cuts every answer at 1,000 bytes delivers
    // it in four tries.
    const FixtureBook book = SampleBook(static_cast<int>(cases.size()), 0.2);
    // These bounds make the cut-every-answer case need exactly four tries.
    ASSERT_GT(book.chapters[0].audio.size(), 3000u);
    ASSERT_LT(book.chapters[0].audio.size(), 4000u);
    QueryBook(book);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // Only cases that give play-page answers replace the page the site would normally serve.
        if (cases[i].playPage) {
            site().ServePlayPage(number, cases[i].playPage(OkResponse(
                                             PlayPage(MediaPath(book, number)), "text/html")));
        }
        if (cases[i].media) site().ServeMediaFile(number, cases[i].media(book.chapters[i].audio));
    }

    // Every case runs as its own chapter in a single download, so one chapter's failure must not
    // disturb another's.
    DownloadOverEarlierFiles(1, static_cast<int>(cases.size()) + 1);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const HostileCase& c = cases[i];
        const int number = static_cast<int>(i) + 1;
        const std::vector<RecordedRequest> media = site().MediaRequests(number);
        ASSERT_EQ(media.size(), c.ranges.size()) << c.what;
        for (std::size_t r = 0; r < media.size(); ++r) {
            // "?" stands for a Range whose value depends on timing.
            if (c.ranges[r] != "?") {
                EXPECT_EQ(media[r].Header("Range"), c.ranges[r]) << c.what;
            }
        }
        ExpectPauses(c.playPage ? site().PlayPageRequests(number) : media, c.pauses, c.what);
        if (!c.reason.empty()) {
            // A failed chapter leaves the earlier file untouched.
            EXPECT_EQ(FileContents(ChapterFile(number)), kEarlier) << c.what;
            EXPECT_EQ(ReportLine(number), "第 " + std::to_string(number) + " 章「第" +
                                              std::to_string(number) + "集」：" + c.reason)
                << c.what;
        } else {
            EXPECT_EQ(FileContents(ChapterFile(number)), book.chapters[i].audio) << c.what;
            // A chapter saved whole under its own name gets no line in the closing message.
            EXPECT_EQ(ReportLine(number), "") << c.what;
        }
    }
    // No case, whether it failed or succeeded, may leave a part file in the folder.
    ExpectNoPartFileLeft();
}

TEST_F(HostileSiteTest, SavesTheSevenKindsOfAudioAndRefusesAnythingElseAtOnce) {
    const std::string zeros(64, '\0');
    // The content type claims audio, but the body is markup that stalls after 100 bytes.
    Response endlessPage = OkResponse("<html><body>" + std::string(4096, ' '), "audio/mpeg");
    endlessPage.stallAfterBytes = 100;  // waiting for the rest would take a stall per try
    const struct {
        const char* kind;
        Response response;
        bool audio;
    } bodies[] = {
        {"ID3v2 tag", OkResponse(SilentMp3("x", 0.01), "application/octet-stream"), true},
        {"MPEG audio frame", OkResponse("\xFF\xFB\x90\xC0" + zeros, "text/plain"), true},
        {"AAC ADTS frame", OkResponse("\xFF\xF1\x50\x80\x2E\x7F\xFC" + zeros, "audio/aac"), true},
        {"Ogg", OkResponse(std::string("OggS\0\x02", 6) + zeros, "application/ogg"), true},
        {"FLAC", OkResponse(std::string("fLaC\0\0\0\x22", 8) + zeros, "audio/flac"), true},
        {"RIFF/WAVE", OkResponse(std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + zeros, "audio/wav"),
         true},
        {"MP4/M4A",
         OkResponse(std::string("\0\0\0\x20"
                                "ftypM4A ",
                                12) +
                        zeros,
                    "audio/mp4"),
         true},
        {"HTML", OkResponse("<!DOCTYPE html><html><body>404</body></html>", "audio/mpeg"), false},
        {"plain text", OkResponse("File not found", "audio/mpeg"), false},
        {"JSON", OkResponse(R"({"error": "no such file"})", "audio/mpeg"), false},
        {"zeros", OkResponse(std::string(4096, '\0'), "audio/mpeg"), false},
        {"an empty body", OkResponse("", "audio/mpeg"), false},
        {"a page that never ends", endlessPage, false},
    };
    QueryBook(SampleBook(static_cast<int>(std::size(bodies))));
    for (std::size_t i = 0; i < std::size(bodies); ++i) {
        site().ServeMediaFile(static_cast<int>(i) + 1, bodies[i].response);
    }

    DownloadOverEarlierFiles(1, static_cast<int>(std::size(bodies)) + 1);

    for (std::size_t i = 0; i < std::size(bodies); ++i) {
        const int number = static_cast<int>(i) + 1;
        // Each body is judged from one request, and a refused body is not asked for again.
        EXPECT_EQ(site().MediaRequests(number).size(), 1u) << bodies[i].kind;
        EXPECT_EQ(FileContents(ChapterFile(number)),
                  bodies[i].audio ? bodies[i].response.body : kEarlier)
            << bodies[i].kind;
        // Only the bodies that are not audio get a report line, and it says they are not audio.
        EXPECT_EQ(ReportLine(number).ends_with("：不是音频文件"), !bodies[i].audio)
            << bodies[i].kind;
    }
}

TEST_F(HostileSiteTest, ACataloguePageCutShortListsNothingAndSaysSo) {
    StartSite(SampleBook(20));
    const std::string page = CataloguePage(site().book());
    // Every try at the catalogue page gets half of it.
    site().ServeWebPage("/yousheng/disp_27417.htm",
                        CutShort(OkResponse(page, "text/html"), page.size() / 2));
    OnQueryClicked(view(), SiteDescription());

    const auto requests = site().WebRequests();
    // Four requests are the first try and the three retries, one after each configured pause.
    ASSERT_EQ(requests.size(), 4u);
    ExpectPauses(requests, {kShortTimeouts.retryPauses.begin(), kShortTimeouts.retryPauses.end()},
                 "page");
    EXPECT_TRUE(view().rows.empty());
    EXPECT_EQ(view().statuses.back(), G("查询失败：页面不完整"));
    // The status line is in the user's words, and the raw transfer error is kept as its detail.
    EXPECT_FALSE(view().statusDetails.back().empty()) << "curl's own words, for whoever asks";

    // A page that arrives whole on the next try lists the book.
    site().ServeWebPage("/yousheng/disp_27417.htm",
                        Answers{Fixed(CutShort(OkResponse(page, "text/html"), 100)),
                                Fixed(OkResponse(page, "text/html"))});
    OnQueryClicked(view(), SiteDescription());
    EXPECT_EQ(view().rows.size(), 20);
    // Two more requests: the cut page, then the whole one.
    EXPECT_EQ(site().WebRequests().size(), 6u);
}

TEST_F(HostileSiteTest, ARefusedConnectionIsTriedFourTimesThenNamed) {
    StartSite(SampleBook(1));
    // Nothing listens on this port, so every connection is refused.
    const int port = UnusedPort();
    view().editBoxes[EditBox::kAddress] =
        Text("https://127.0.0.1:" + std::to_string(port) + "/yousheng/disp_1.htm");
    const Clock::time_point start = Clock::now();
    OnQueryClicked(view(), SiteDescription());
    // The four tries take at least the three pauses together: 20 + 40 + 80 = 140 ms.
    EXPECT_GE(Clock::now() - start, milliseconds(20 + 40 + 80));
    EXPECT_EQ(view().statuses.back(),
              G("查询失败：无法连接服务器 (127.0.0.1:" + std::to_string(port) + ")"));
}

// The pause before the next try, as the progress reports show it.
std::vector<ActivityProgress> PauseReports(const FakeBookView& view) {
    std::vector<ActivityProgress> reports;
    for (const ActivityProgress& report : view.progress) {
        if (report.retryIn > milliseconds(0)) reports.push_back(report);
    }
    return reports;
}

TEST_F(HostileSiteTest, ThePauseCountsDownAndSaysWhyAndWhichTryIsNext) {
    HttpTimeouts timeouts = kShortTimeouts;
    // A 350 ms first pause spans several progress reports, so the countdown can be seen.
    timeouts.retryPauses[0] = milliseconds(350);
    SetHttpTimeouts(timeouts);
    QueryBook(SampleBook(1));
    site().ServeMediaFile(1, Answers{Status(503), RangedFile(site().book().chapters[0].audio)});
    DownloadOverEarlierFiles(1, 2);

    const std::vector<ActivityProgress> pause = PauseReports(view());
    ASSERT_GE(pause.size(), 3u) << "a report at least every 100 ms or so";
    for (std::size_t i = 0; i < pause.size(); ++i) {
        // Attempt 2 is the try that follows the pause, not the one that failed.
        EXPECT_EQ(pause[i].attempt, 2);
        EXPECT_EQ(pause[i].retryReason, G("服务器返回错误 (HTTP 503)"));
        EXPECT_EQ(pause[i].stage, ActivityProgress::Stage::kMediaFile);
        EXPECT_LE(pause[i].retryIn, milliseconds(350));
        if (i > 0) {
            // Each report during the pause shows less time left than the one before.
            EXPECT_LT(pause[i].retryIn, pause[i - 1].retryIn);
        }
    }
    EXPECT_EQ(FileContents(ChapterFile(1)), site().book().chapters[0].audio);
}

TEST_F(HostileSiteTest, TheProgressOfAContinuedFileCountsWhatItHoldsAndNoMore) {
    QueryBook(SampleBook(2, 0.2));
    const std::string& first = site().book().chapters[0].audio;
    const std::string& second = site().book().chapters[1].audio;
    site().ServeMediaFile(1, Answers{CutShortFile(first, 1000), RangedFile(first)});
    site().ServeMediaFile(
        2, Answers{CutShortFile(second, 1000), Fixed(OkResponse(second, "audio/mpeg"))});
    DownloadOverEarlierFiles(1, 3);

    const struct {
        int chapter;
        std::int64_t size;
        // Chapter 1 resumes at byte 1000. The server for chapter 2 ignores the Range, so it starts
        // again from 0.
        std::int64_t least;  // what the file holds when the second try begins
    } chapters[] = {{1, static_cast<std::int64_t>(first.size()), 1000},
                    {2, static_cast<std::int64_t>(second.size()), 0}};
    for (const auto& c : chapters) {
        int reports = 0;
        for (const ActivityProgress& report : view().progress) {
            if (report.chapterNumber != c.chapter || report.attempt != 2 ||
                report.stage != ActivityProgress::Stage::kMediaFile || report.transfer.total < 0) {
                continue;
            }
            ++reports;
            // The total is the whole file, not the part still to come, and received never goes
            // beyond it.
            EXPECT_EQ(report.transfer.total, c.size) << "chapter " << c.chapter;
            EXPECT_GE(report.transfer.received, c.least) << "chapter " << c.chapter;
            EXPECT_LE(report.transfer.received, c.size) << "chapter " << c.chapter;
        }
        EXPECT_GT(reports, 0) << "chapter " << c.chapter;
        EXPECT_EQ(FileContents(ChapterFile(c.chapter)),
                  site().book().chapters[c.chapter - 1].audio);
    }
}

class StopDuringPauseTest : public HostileSiteTest {
protected:
    void SetUp() override {
        HostileSiteTest::SetUp();
        HttpTimeouts timeouts = kShortTimeouts;
        // 30 s pauses mean only a stop can end the wait within kSlack.
        timeouts.retryPauses = {std::chrono::seconds(30), std::chrono::seconds(30),
                                std::chrono::seconds(30)};
        SetHttpTimeouts(timeouts);
        QueryBook(SampleBook(2));
        // Chapter 1 always answers 503, so the run is caught in its first pause and never reaches
        // chapter 2.
        site().ServeMediaFile(1, Answers{Status(503)});
    }

    void ExpectStoppedWithNothingLost() {
        // One request in all: the stop came during the pause, before any retry.
        EXPECT_EQ(site().MediaRequests().size(), 1u);
        EXPECT_EQ(FileContents(ChapterFile(1)), kEarlier);
        EXPECT_EQ(FileContents(ChapterFile(2)), kEarlier);
        // A match at position 0 means the message begins with this text. The chapter cut off by
        // the stop counts neither as saved nor as failed.
        EXPECT_EQ(ClosingMessage().rfind("下载已停止：成功 0 章，失败 0 章", 0), 0u)
            << ClosingMessage();
        ExpectNoPartFileLeft();
    }
};

TEST_F(StopDuringPauseTest, AStopSignalEndsThePauseAtOnce) {
    StopSignal stop;
    view().stop = &stop;
    std::atomic<bool> pausing = false;
    // Raises the flag at the first report of a pause, so the main thread stops only once the
    // download is waiting.
    view().keepGoing = [&pausing](const ActivityProgress& activity) {
        if (activity.retryIn > milliseconds(0)) pausing = true;
        return true;
    };
    // The download runs on its own thread so that this thread can raise the stop signal while it
    // waits.
    std::thread download([this] { DownloadOverEarlierFiles(1, 3); });
    while (!pausing) std::this_thread::sleep_for(milliseconds(5));
    const Clock::time_point stopped = Clock::now();
    stop.Request();
    download.join();
    EXPECT_LT(Clock::now() - stopped, kSlack) << "a pause of 30 s was waited for";
    ExpectStoppedWithNothingLost();
}

TEST_F(StopDuringPauseTest, AViewWithoutASignalStopsThePauseFromItsProgressReports) {
    view().keepGoing = [](const ActivityProgress& activity) {
        // With no stop signal, refusing a report that shows a pause is the only way to stop the
        // run.
        return activity.retryIn == milliseconds(0);
    };
    const Clock::time_point start = Clock::now();
    DownloadOverEarlierFiles(1, 3);
    EXPECT_LT(Clock::now() - start, kSlack) << "a pause of 30 s was waited for";
    ExpectStoppedWithNothingLost();
}

TEST_F(HostileSiteTest, AStopSignalEndsATransferWaitingOnASilentServer) {
    // Both timeouts are far longer than kSlack, so only the stop signal can end the transfer in
    // time.
    SetHttpTimeouts({.connect = std::chrono::seconds(30), .stall = std::chrono::seconds(30)});
    QueryBook(SampleBook(1));
    Response silent = OkResponse(site().book().chapters[0].audio, "audio/mpeg");
    // After 100 bytes the server goes silent and the transfer is left waiting.
    silent.stallAfterBytes = 100;
    site().ServeMediaFile(1, silent);
    StopSignal stop;
    view().stop = &stop;
    std::thread download([this] { DownloadOverEarlierFiles(1, 2); });
    while (site().MediaRequests().empty()) std::this_thread::sleep_for(milliseconds(5));
    // The short sleep lets the transfer reach the silent part before the stop is raised.
    std::this_thread::sleep_for(milliseconds(50));
    const Clock::time_point stopped = Clock::now();
    stop.Request();
    download.join();
    EXPECT_LT(Clock::now() - stopped, kSlack);
    // The stopped chapter leaves the earlier file as it was.
    EXPECT_EQ(FileContents(ChapterFile(1)), kEarlier);
    EXPECT_EQ(ClosingMessage().rfind("下载已停止", 0), 0u) << ClosingMessage();
}

}  // namespace
}  // namespace vantrel::test
