// The window while the real query and download run against the local book site: progress,
// stopping, one activity at a time, and the status line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "app/main_window.h"
#include "app/widget_test_support.h"
#include "support/file_contents.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"
#include "workflow/globals.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// What the progress dialog showed at one moment.
struct Snapshot {
    // Each text comes from the dialog label whose object name matches the field's name.
    QString step;
    QString chapter;
    QString transfer;
    QString rate;
    // The tests below expect barMaximum to be 1000, so barValue counts thousandths of the current
    // step.
    int barValue = 0;
    int barMaximum = 0;
};

// The dialog has to own labels named step, chapter, transfer and rate and a progress bar named
// bar, because each lookup is dereferenced without a check.
Snapshot TakeSnapshot(const ActivityProgressDialog& dialog) {
    const auto text = [&](const char* name) {
        return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    const auto& bar = *dialog.findChild<QProgressBar*>(QStringLiteral("bar"));
    return {text("step"), text("chapter"), text("transfer"),
            text("rate"), bar.value(),     bar.maximum()};
}

// Looks at the progress dialog whenever the event loop turns during an activity, and hands
// each look to react, which may press the dialog's buttons.
class ProgressWatcher {
public:
    // The timer only fires while the event loop turns, for example inside finished.wait or a
    // message box's exec. The watcher therefore only sees what the dialog shows at the moments the
    // GUI thread is free.
    explicit ProgressWatcher(
        std::function<void(const Snapshot&, ActivityProgressDialog&)> react = {})
        : react_(std::move(react)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ActivityProgressDialog* dialog = ShownProgressDialog();
            // While no progress dialog is showing, nothing is recorded and react is not called.
            if (!dialog) return;
            snapshots_.push_back(TakeSnapshot(*dialog));
            if (react_) react_(snapshots_.back(), *dialog);
        });
        timer_.start();
    }

    const std::vector<Snapshot>& snapshots() const { return snapshots_; }

private:
    std::function<void(const Snapshot&, ActivityProgressDialog&)> react_;
    QTimer timer_;
    std::vector<Snapshot> snapshots_;
};

// Counts the events of one type that reach a widget while the counter and the widget live.
class EventCounter : public QObject {
public:
    // count is held by reference, so the int must outlive the counter.
    EventCounter(QWidget& widget, QEvent::Type type, int& count)
        : widget_(&widget), type_(type), count_(count) {
        widget_->installEventFilter(this);
    }
    // widget_ is a QPointer and becomes null if the widget is destroyed first; in that case there
    // is no filter left to remove.
    ~EventCounter() override {
        if (widget_) widget_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == type_) ++count_;
        // Returning false lets every event still reach the widget; the filter only counts.
        return false;
    }

private:
    QPointer<QWidget> widget_;
    QEvent::Type type_;
    int& count_;
};

void WriteFile(const fs::path& path, const std::string& contents) {
    // The stream is a temporary, so the file is closed and complete by the end of this statement.
    std::ofstream(path, std::ios::binary) << contents;
}

// The files in folder but the record and the playlist that a download keeps beside the
// chapters.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        // starts_with also drops any other file whose name begins with the record's name. Any file
        // ending in .m3u8 counts as a playlist and is dropped as well.
        if (name.starts_with(".vantrel-book.json") || name.ends_with(".m3u8")) continue;
        names.insert(name);
    }
    return names;
}

class MainWindowActivityTest : public testing::Test {
protected:
    // One application serves the whole suite, while the globals are set up and freed again around
    // every test.
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override { InitGlobals(); }
    void TearDown() override {
        // The window is destroyed before FreeGlobals runs, so the globals are still there while
        // the window and its activity wind down.
        window_.reset();
        FreeGlobals();
    }

    // Each call replaces both the site and the window. The returned reference stays valid until
    // the next OpenWindow or the end of the test. The default handlers run the real query and
    // download.
    FixtureSite& OpenWindow(FixtureBook book, MainWindowHandlers handlers = WorkflowHandlers()) {
        site_ = std::make_unique<FixtureSite>(std::move(book));
        window_ = std::make_unique<MainWindow>(Site{.webHost = Text(site_->webHost()),
                                                    .mediaHost = Text(site_->mediaHost()),
                                                    .downloadFolder = DownloadFolder()},
                                               std::move(handlers));
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *site_;
    }

    fs::path DownloadFolder() const { return downloads_.path() / kDownloadFolderName; }
    // Where the window's settings put the sample book's chapters: a folder of its own.
    fs::path BookFolder() const { return DownloadFolder() / "三国演义"; }

    template <class Control = QWidget>
    Control& Find(const char* name) {
        return *window_->findChild<Control*>(QString::fromUtf8(name));
    }

    // Clicks the button and turns the event loop until the activity is over.
    void ClickAndWait(const char* button) {
        // The spy is created before the click, so an activity that ends very quickly still gets
        // counted.
        QSignalSpy finished(window_.get(), &MainWindow::activityFinished);
        QTest::mouseClick(&Find(button), Qt::LeftButton);
        ASSERT_TRUE(finished.wait(20'000)) << "the activity did not end";
    }

    void Query(const std::string& address) {
        auto& addressBox = Find<QLineEdit>("编辑框_地址");
        addressBox.clear();
        QTest::keyClicks(&addressBox, QString::fromStdString(address));
        ClickAndWait("按钮1");
    }

    void Download(const char* first, const char* end) {
        // The end is exclusive: Download("2", "4") saves chapters 2 and 3, as the list-marking
        // test shows.
        Find<QLineEdit>("编辑框_起始章节").setText(first);
        Find<QLineEdit>("编辑框_结束章节").setText(end);
        ClickAndWait("按钮2");
    }

    QString Status() { return Find<QLabel>("标签_状态").text(); }

    std::unique_ptr<FixtureSite> site_;
    TemporaryFolder downloads_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowActivityTest, RepaintsAndShowsTheProgressOfASlowDownload) {
    // A one-chapter book of 6 s is 96 KB of audio. At 64,000 B/s that takes 1.5 s, long enough for
    // many snapshots.
    FixtureSite& site = OpenWindow(SampleBook(1, 6.0));
    site.ThrottleMedia(64'000);  // 96 KB in 1.5 s
    Query(site.CatalogueUrl());

    int windowPaints = 0;
    QTimer repaintWindow;
    // Asking for a repaint every 10 ms while counting the paints shows whether the GUI thread
    // stayed free during the download.
    QObject::connect(&repaintWindow, &QTimer::timeout, [&] { window_->update(); });
    repaintWindow.start(10);
    EventCounter paints(*window_, QEvent::Paint, windowPaints);
    MessageBoxAnswerer answerer;
    ProgressWatcher watcher;
    Download("1", "2");

    EXPECT_GE(windowPaints, 5) << "the window was not repainted during the download";
    std::vector<Snapshot> media;
    for (const Snapshot& snapshot : watcher.snapshots()) {
        // Only the snapshots of the audio step of chapter 1 of 1 are kept, since the others have
        // other bars and texts.
        if (snapshot.step == "第 1 / 1 章 · 正在下载音频…") media.push_back(snapshot);
    }
    ASSERT_GE(media.size(), 5u);
    std::set<QString> transferTexts;
    for (std::size_t i = 0; i < media.size(); ++i) {
        SCOPED_TRACE(media[i].transfer.toStdString());
        EXPECT_EQ(media[i].chapter, QString("第 1 章「第1集」"));
        EXPECT_EQ(media[i].barMaximum, 1000);
        if (i > 0) {
            // The bar may stand still between looks, but it must never go back.
            EXPECT_GE(media[i].barValue, media[i - 1].barValue);
        }
        transferTexts.insert(media[i].transfer);
    }
    EXPECT_GE(transferTexts.size(), 3u) << "the bytes received did not advance";
    // Starting below 500 and ending above 500 of 1000 shows the bar was watched across the middle
    // of the transfer.
    EXPECT_LT(media.front().barValue, 500);
    EXPECT_GT(media.back().barValue, 500);
    EXPECT_TRUE(media.back().rate.contains("KB/s")) << media.back().rate.toStdString();
    EXPECT_TRUE(media.back().transfer.contains(" / ")) << "the size was announced";

    // The first expected text is the box a download starts with; the second is the closing box
    // naming the book's folder.
    EXPECT_EQ(answerer.texts(),
              (std::vector<QString>{
                  "假", "下载完成\n文件保存在：" + QString::fromStdString(BookFolder().string())}));
    EXPECT_EQ(ShownProgressDialog(), nullptr);
    EXPECT_EQ(Status(), QString("下载完成"));
    EXPECT_EQ(FileContents(BookFolder() / "第1集.mp3"), site.book().chapters[0].audio);
}

TEST_F(MainWindowActivityTest, CancelMidChapterKeepsTheSavedChaptersAndNothingPartial) {
    // At the same 16,000 B per second of audio as above, a 3 s chapter is 48,000 B, so it takes
    // about one second at 48,000 B/s.
    FixtureSite& site = OpenWindow(SampleBook(3, 3.0));
    site.ThrottleMedia(48'000);  // a second a chapter
    Query(site.CatalogueUrl());

    MessageBoxAnswerer answerer;
    ProgressWatcher watcher([](const Snapshot& snapshot, ActivityProgressDialog& dialog) {
        // Cancels as soon as chapter 2's audio has received something, which leaves chapter 2
        // half-fetched.
        if (snapshot.step == "第 2 / 3 章 · 正在下载音频…" && snapshot.barValue > 0) {
            QTest::mouseClick(dialog.findChild<QPushButton*>("cancel"), Qt::LeftButton);
        }
    });
    Download("1", "4");

    EXPECT_EQ(answerer.texts(),
              (std::vector<QString>{"假",
                                    "下载已停止：成功 1 章，失败 0 章\n第 1 章「第1集」\n"
                                    "文件保存在：" +
                                        QString::fromStdString(BookFolder().string())}));
    EXPECT_EQ(Status(), QString("下载已停止：成功 1 章，失败 0 章"));
    EXPECT_EQ(FilesIn(BookFolder()), std::set<std::string>{"第1集.mp3"});
    EXPECT_EQ(FileContents(BookFolder() / "第1集.mp3"), site.book().chapters[0].audio);
    // Two media requests cover chapters 1 and 2; a third would mean chapter 3 was fetched after
    // the stop.
    EXPECT_EQ(site.MediaRequests().size(), 2u) << "chapter 3 was fetched after the stop";
    EXPECT_EQ(ShownProgressDialog(), nullptr);
}

TEST_F(MainWindowActivityTest, StatusLineSaysHowTheQueryEnded) {
    FixtureSite& site = OpenWindow(SampleBook(3));
    const std::string web = "https://" + site.webHost();
    site.ServeWebPage("/yousheng/disp_404.htm", ErrorResponse(404, "Not Found"));
    site.ServeWebPage("/yousheng/disp_7.htm",
                      OkResponse("<html><body>maintenance</body></html>", "text/html"));
    // Each case is one query; the status line has to start with the text given. Query refuses, a
    // 404 page, a page without a chapter list and a refused connection all end differently.
    const struct {
        std::string address;
        const char* status;
    } cases[] = {
        {site.CatalogueUrl(), "《三国演义》 分类：评书，共 3 章"},
        {web + "/yousheng/disp_404.htm", "查询失败：服务器返回错误 (HTTP 404)"},
        {web + "/yousheng/disp_7.htm", "页面中没有章节列表"},
        {"https://127.0.0.1:" + std::to_string(UnusedPort()) + "/yousheng/disp_1.htm",
         "查询失败："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        Query(c.address);
        EXPECT_TRUE(Status().startsWith(c.status)) << Status().toStdString();
    }
    // After the loop the status belongs to the refused connection, and it has to give a reason
    // after the bare prefix.
    EXPECT_GT(Status().size(), QString("查询失败：").size()) << "the refusal is not explained";
}

// Reports progress until the user stops it, from the activity's thread.
void ReportUntilStopped(BookView& view) {
    ActivityProgress progress;
    // received grows on every round, so no two reports are the same, and the loop ends once
    // ShowProgress returns false.
    while (view.ShowProgress(progress)) {
        ++progress.transfer.received;
        QThread::msleep(1);
    }
}

TEST_F(MainWindowActivityTest, TheControlsTakeNoInputAndNoSecondActivityStarts) {
    const char* const inputs[] = {"编辑框_地址",         "按钮2",
                                  "编辑框_结束章节",     "编辑框_起始章节",
                                  "超级列表框_下载地址", "按钮1"};
    std::atomic<int> queries = 0;
    std::atomic<int> downloads = 0;
    std::vector<std::string> enabledDuringActivity;
    OpenWindow(SampleBook(1), {.query =
                                   [&](BookView& view, const Site&) {
                                       ++queries;
                                       ReportUntilStopped(view);
                                   },
                               .download = [&](BookView&, const Site&) { ++downloads; }});
    // At 100 ms the query is still reporting. The lambda records which inputs are on, then tries
    // to start a second activity in every way it can.
    QTimer::singleShot(100, [&] {
        for (const char* input : inputs) {
            if (Find(input).isEnabled()) enabledDuringActivity.push_back(input);
        }
        QTest::mouseClick(&Find("按钮2"), Qt::LeftButton);
        QTest::keyClick(&Find("编辑框_地址"), Qt::Key_Return);
        // Clicks queued before the controls went off reach the handlers all the same.
        QMetaObject::invokeMethod(&Find("按钮1"), "clicked", Qt::QueuedConnection);
        QMetaObject::invokeMethod(&Find("按钮2"), "clicked", Qt::QueuedConnection);
        QMetaObject::invokeMethod(&Find("编辑框_地址"), "returnPressed", Qt::QueuedConnection);
    });
    // Rejecting the dialog at 200 ms is the stop request that makes ShowProgress return false.
    QTimer::singleShot(200, [] { ShownProgressDialog()->reject(); });
    // The focus is placed on 按钮1 beforehand, so the check after the activity shows it was given
    // back.
    Find("按钮1").setFocus();
    ClickAndWait("按钮1");

    EXPECT_EQ(enabledDuringActivity, std::vector<std::string>{});
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(downloads, 0);
    // Once it is over, everything works again, and the focus is back where it was.
    for (const char* input : inputs) EXPECT_TRUE(Find(input).isEnabled()) << input;
    EXPECT_EQ(window_->focusWidget(), &Find("按钮1"));
    // Once the first activity is over, 按钮2 starts its download normally.
    ClickAndWait("按钮2");
    EXPECT_EQ(downloads, 1);
}

TEST_F(MainWindowActivityTest, TheDialogShowsTheLatestReportOnlyNowAndThen) {
    int refreshes = 0;
    QElapsedTimer clock;
    // The query reports as fast as it can for 600 ms, far more often than the dialog is meant to
    // show the reports.
    OpenWindow(SampleBook(1), {.query =
                                   [&](BookView& view, const Site&) {
                                       ActivityProgress progress;
                                       while (clock.elapsed() < 600) {
                                           ++progress.transfer.received;
                                           view.ShowProgress(progress);
                                       }
                                   },
                               .download = {}});
    // Each refresh writes new figures into the dialog, which paints them.
    std::unique_ptr<EventCounter> paints;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The paint counter goes on the transfer label once, the first time the dialog is seen;
        // the watch timer looks every millisecond.
        if (ActivityProgressDialog* dialog = ShownProgressDialog(); dialog && !paints) {
            paints = std::make_unique<EventCounter>(
                *dialog->findChild<QLabel*>(QStringLiteral("transfer")), QEvent::Paint, refreshes);
        }
    });
    watch.start(1);
    clock.start();
    ClickAndWait("按钮1");

    // For example, with about 700 ms elapsed, the bound checked next allows 700 / 40 + 3 = 20
    // paints.
    EXPECT_GE(refreshes, 2) << "the dialog never showed the reports";
    // No more than about twenty a second, whatever the pace of the reports.
    EXPECT_LE(refreshes, clock.elapsed() / 40 + 3) << clock.elapsed() << " ms";
}

TEST_F(MainWindowActivityTest, CancelDuringASilentExchangeStopsItAndKeepsTheOldFile) {
    FixtureSite& site = OpenWindow(SampleBook(1));
    Query(site.CatalogueUrl());
    Response silent = OkResponse(site.book().chapters[0].audio, "audio/mpeg");
    // The server sends the first 1000 bytes and then stays silent, so only a cancel can end the
    // exchange.
    silent.stallAfterBytes = 1000;  // then nothing, until the server goes
    site.ServeMediaFile(1, silent);
    fs::create_directories(BookFolder());
    // A file from an earlier run, which a cancelled download must leave as it was.
    WriteFile(BookFolder() / "第1集.mp3", "the old file");

    MessageBoxAnswerer answerer;
    ProgressWatcher watcher([](const Snapshot& snapshot, ActivityProgressDialog& dialog) {
        // Escape is pressed once the dialog shows that the 1000 bytes before the stall have
        // arrived.
        if (snapshot.step.endsWith("正在下载音频…") && snapshot.transfer.startsWith("1000 B")) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
    });
    Download("1", "2");

    // The stopped chapter counts neither as saved nor as failed.
    EXPECT_EQ(Status(), QString("下载已停止：成功 0 章，失败 0 章"));
    EXPECT_EQ(FilesIn(BookFolder()), std::set<std::string>{"第1集.mp3"}) << "a part file stayed";
    EXPECT_EQ(FileContents(BookFolder() / "第1集.mp3"), "the old file");
    EXPECT_EQ(ShownProgressDialog(), nullptr);
}

// Code below the window may throw (a file system call, for one); the activity's thread
// catches it and the window carries on.
TEST_F(MainWindowActivityTest, WhatEscapesAnActivityIsReportedAndTheWindowCarriesOn) {
    int queries = 0;
    OpenWindow(SampleBook(1), {.query =
                                   [&](BookView& view, const Site&) {
                                       // Only the first query throws; the second returns at once,
                                       // proving that the window still runs queries afterwards.
                                       if (++queries > 1) return;
                                       view.ShowProgress(ActivityProgress{});
                                       throw fs::filesystem_error(
                                           "cannot create directories", fs::path("/root/yousheng"),
                                           std::make_error_code(std::errc::permission_denied));
                                   },
                               .download = {}});
    Find("按钮1").setFocus();
    ClickAndWait("按钮1");

    // The status line gives a general message, while the label's detail keeps the exception's own
    // text.
    EXPECT_EQ(Status(), QString("发生意外错误，操作已停止"));
    EXPECT_TRUE(Find<ElidedLabel>("标签_状态").detail().contains("cannot create directories"))
        << Find<ElidedLabel>("标签_状态").detail().toStdString();
    EXPECT_EQ(ShownProgressDialog(), nullptr);
    EXPECT_TRUE(Find("按钮1").isEnabled());
    EXPECT_EQ(window_->focusWidget(), &Find("按钮1"));
    ClickAndWait("按钮1");
    EXPECT_EQ(queries, 2);
}

// The chapters the list marks as saved, "number:file" each.
std::string MarkedChapters(const ChapterListModel& chapters) {
    // Rows with no saved file are skipped. Numbers count from 1 and are separated by spaces, so no
    // saved chapter gives an empty string.
    std::string marked;
    for (int row = 0; row < chapters.rowCount(); ++row) {
        if (chapters.SavedFile(row).empty()) continue;
        if (!marked.empty()) marked += ' ';
        marked += std::to_string(row + 1) + ":" + std::string(chapters.SavedFile(row));
    }
    return marked;
}

TEST_F(MainWindowActivityTest, TheListMarksWhatTheBooksFolderHolds) {
    FixtureSite& site = OpenWindow(SampleBook(5));
    Query(site.CatalogueUrl());
    const ChapterListModel& chapters = Find<ChapterListView>("超级列表框_下载地址").chapters();
    EXPECT_EQ(MarkedChapters(chapters), "");

    const MessageBoxAnswerer answerer;
    Download("2", "4");
    // Download("2", "4") marks chapters 2 and 3, straight from what the download saved.
    EXPECT_EQ(MarkedChapters(chapters), "2:第2集.mp3 3:第3集.mp3") << "as the download saved them";

    Query(site.CatalogueUrl());
    // A fresh query finds the same marks again, this time read from the book's record in the
    // folder.
    EXPECT_EQ(MarkedChapters(chapters), "2:第2集.mp3 3:第3集.mp3") << "from the book's record";

    // A file gone or cut short is saved no more.
    fs::remove(BookFolder() / "第3集.mp3");
    // Chapter 3 is gone and chapter 2 is cut to 100 bytes, so neither may be marked after the next
    // query.
    fs::resize_file(BookFolder() / "第2集.mp3", 100);
    Query(site.CatalogueUrl());
    EXPECT_EQ(MarkedChapters(chapters), "");
}

TEST_F(MainWindowActivityTest, RetryFetchesOnlyTheChaptersThatFailed) {
    FixtureSite& site = OpenWindow(SampleBook(4));
    // Chapter 3's first request gets a 404 and the next one gets the file, so only a retry can
    // save it.
    site.ServeMediaFile(3, Answers{Fixed(ErrorResponse(404, "Not Found")),
                                   RangedFile(site.book().chapters[2].audio)});
    Query(site.CatalogueUrl());

    // 重试失败的章节 in the first closing box that offers it, OK in every other box.
    std::vector<QString> summaries;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&summaries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        for (QAbstractButton* button : box->buttons()) {
            // The retry button is pressed only while no summary has been kept yet, which means
            // just once. The retry's own closing box is then answered with OK.
            if (button->text() == "重试失败的章节" && summaries.empty()) {
                summaries.push_back(box->text());
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        // The closing boxes, not the one a download starts with.
        if (box->text().contains("文件保存在")) summaries.push_back(box->text());
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(5);
    QSignalSpy finished(window_.get(), &MainWindow::activityFinished);
    Find<QLineEdit>("编辑框_起始章节").setText("1");
    Find<QLineEdit>("编辑框_结束章节").setText("5");
    // "1" to "5" asks for all four chapters; the retry starts a second download, hence the wait
    // for two finishes.
    QTest::mouseClick(&Find("按钮2"), Qt::LeftButton);
    while (finished.size() < 2) ASSERT_TRUE(finished.wait(20'000)) << "no second download";

    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_TRUE(summaries[0].contains("失败 1 章")) << summaries[0].toStdString();
    // The retry saves the one chapter that failed and skips the three already in the folder.
    EXPECT_TRUE(summaries[1].startsWith("下载完成：保存 1 章，跳过 3 章"))
        << summaries[1].toStdString();
    for (int number = 1; number <= 4; ++number) {
        // Chapter 3 is fetched twice, once for the 404 and once in the retry; every other chapter
        // is fetched once.
        EXPECT_EQ(site.MediaRequests(number).size(), number == 3 ? 2u : 1u) << number;
    }
    EXPECT_EQ(FilesIn(BookFolder()),
              (std::set<std::string>{"第1集.mp3", "第2集.mp3", "第3集.mp3", "第4集.mp3"}));
    // After the retry, all four chapters are in the folder and marked in the list.
    EXPECT_EQ(MarkedChapters(Find<ChapterListView>("超级列表框_下载地址").chapters()),
              "1:第1集.mp3 2:第2集.mp3 3:第3集.mp3 4:第4集.mp3");
}

}  // namespace
}  // namespace vantrel::test
