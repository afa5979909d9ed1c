// What the window hands its activities from the settings, the folder 打开下载文件夹 opens,
// the check marks of saved chapters and 重试失败的章节, with handlers that record what they
// are given in place of the workflows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings_dialog.h"
#include "app/widget_test_support.h"
#include "support/temporary_folder.h"
#include "support/text_literals.h"
#include "text/code_page.h"
#include "workflow/book_folder.h"
#include "workflow/book_record.h"
#include "workflow/book_record_file.h"
#include "workflow/globals.h"
#include "workflow/run_options.h"
#include "workflow/saved_chapters.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Receives the addresses QDesktopServices would hand to the desktop.
class FolderCatcher : public QObject {
    Q_OBJECT

public:
    // Registers this object as the handler for the "file" scheme, so when the window opens a local
    // folder through QDesktopServices, the call lands in the Open slot rather than on the desktop.
    // The destructor removes the handler again, so a catcher only sees what happens while it is
    // alive.
    FolderCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~FolderCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // Every address handed over, in order. FolderOpened counts on there being exactly one.
    QList<QUrl> opened;

public slots:
    // Qt calls this slot by the name "Open" given to setUrlHandler, through the meta-object. If it
    // is renamed, addresses stop arriving and nothing reports it.
    void Open(const QUrl& url) { opened.push_back(url); }
};

// What one activity was handed.
struct HandedRun {
    std::string kind;  // "query" or "download"
    Session session;
    DownloadOptions options;
    // Holds "first..end" read from the two chapter boxes when the handler starts. A query fills it
    // too, though only downloads use it.
    std::string range;  // the two chapter boxes, for a download
};

// Lists the book as the query does: the shared values and the rows, row k - 1 chapter k.
void ListBook(BookView& view, const std::string& id, const std::string& name, int chapters) {
    // Sets the shared book id and name as a real query would, then fills the rows between
    // BeginListFill and EndListFill. With chapters = 3, rows 0 to 2 hold "1" to "3" in column 0
    // and the names in column 1. With chapters = 0, the list is left empty.
    gBookId = Text(id);
    gBookName = Utf8ToText(name);
    view.ClearList();
    view.BeginListFill();
    for (int number = 1; number <= chapters; ++number) {
        const int row = view.AppendListRow();
        view.SetListCellText(row, 0, Text(std::to_string(number)));
        view.SetListCellText(row, 1, Utf8ToText("第" + std::to_string(number) + "集"));
    }
    view.EndListFill();
}

// The stream is a temporary, so it is flushed and closed at the end of this statement, and the
// file is complete before the next line reads it.
void WriteFile(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

class MainWindowSettingsTest : public testing::Test {
protected:
    // A QApplication must exist before any widget is built, and one serves the whole suite.
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override { InitGlobals(); }
    // The window goes first, so nothing it owns can touch the globals after FreeGlobals has
    // released them.
    void TearDown() override {
        window_.reset();
        FreeGlobals();
    }

    // A window whose query lists the book given by the next ListNext, and whose download
    // runs download (after recording what it was handed).
    void Open(std::function<void(BookView&)> download = {}) {
        // Both handlers capture this, which is sound because TearDown destroys the window before
        // the fixture goes away.
        download_ = std::move(download);
        window_ = std::make_unique<MainWindow>(
            Site{.webHost = Text("127.0.0.1:9"),
                 .mediaHost = Text("127.0.0.1:9"),
                 .downloadFolder = "/nonexistent/site"},
            MainWindowHandlers{
                .query =
                    [this](BookView& view, const Session& session) {
                        // Each query records its run and then lists whatever ListNext set last.
                        // Until a test calls ListNext, that is the default book 27417 with three
                        // chapters.
                        Record("query", session, {}, view);
                        ListBook(view, next_.id, next_.name, next_.chapters);
                    },
                .download =
                    [this](BookView& view, const Session& session, const DownloadOptions& options) {
                        // The run is recorded before download_ runs, so what the window handed
                        // over is captured before the callback changes the view.
                        Record("download", session, options, view);
                        if (download_) download_(view);
                    }});
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    Settings SettingsIn(const fs::path& folder) {
        // Starts from the window's current settings, so the folder is the only thing that differs.
        Settings settings = window_->settings();
        settings.downloadFolder = folder;
        return settings;
    }

    void ListNext(std::string id, std::string name, int chapters) {
        next_ = {std::move(id), std::move(name), chapters};
    }

    template <class Control = QWidget>
    Control& Find(const char* name) {
        return *window_->findChild<Control*>(QString::fromUtf8(name));
    }

    // Clicks the button and turns the event loop until count activities are over.
    void ClickAndWait(const char* button, int count = 1) {
        // The spy exists before the click, so an activity that ends during the click is still
        // counted. Each wait allows 10 s. For a retry, count = 2 covers the first download and the
        // one the summary box restarts.
        QSignalSpy finished(window_.get(), &MainWindow::activityFinished);
        QTest::mouseClick(&Find(button), Qt::LeftButton);
        while (finished.size() < count) {
            ASSERT_TRUE(finished.wait(10'000)) << "the activity did not end";
        }
    }

    void SetRange(const char* first, const char* end) {
        Find<QLineEdit>("编辑框_起始章节").setText(first);
        Find<QLineEdit>("编辑框_结束章节").setText(end);
    }

    ChapterListModel& Chapters() { return Find<ChapterListView>("超级列表框_下载地址").chapters(); }

    std::vector<HandedRun> runs() {
        // Handlers record from the thread their activity runs on, and runs hands back a copy taken
        // under the lock. The download test shows that thread is not the list's, since it blocks
        // on a queued call into it.
        const std::lock_guard lock(mutex_);
        return runs_;
    }

    // What the window opens for 打开下载文件夹.
    QString FolderOpened() {
        // The catcher lives only for this call. Anything other than exactly one opened address
        // gives an empty string, so a missing open or a double open fails the comparison.
        const FolderCatcher catcher;
        window_->findChild<QAction*>(QStringLiteral("打开下载文件夹"))->trigger();
        return catcher.opened.size() == 1 ? catcher.opened[0].toLocalFile() : QString();
    }

    std::unique_ptr<MainWindow> window_;

private:
    struct Listed {
        std::string id;
        std::string name;
        int chapters = 0;
    };

    void Record(const char* kind, const Session& session, const DownloadOptions& options,
                BookView& view) {
        // Reads both boxes through the view at the moment the handler starts, so the range is what
        // the activity was given, for example "3..7".
        const std::string range = TextToUtf8(view.ReadEditText(EditBox::kFirstChapter)) + ".." +
                                  TextToUtf8(view.ReadEditText(EditBox::kEndChapter));
        const std::lock_guard lock(mutex_);
        runs_.push_back({kind, session, options, range});
    }

    // The book a query lists until a test calls ListNext.
    Listed next_{"27417", "三国演义", 3};
    std::function<void(BookView&)> download_;
    std::mutex mutex_;
    std::vector<HandedRun> runs_;
};

TEST_F(MainWindowSettingsTest, EachActivityRunsWithTheSettingsAsTheyStandWhenItStarts) {
    const TemporaryFolder first;
    const TemporaryFolder second;
    Open();
    Settings settings = SettingsIn(first.path());
    settings.bookFolders = false;
    settings.tags = true;
    settings.numberedNames = true;
    // An empty proxy, together with limitRate 2048, should reach the session as NetworkOptions
    // with no proxy and 2048 bytes per second.
    settings.proxy = "";
    settings.limitRate = 2048;
    settings.pauseBetweenChapters = 1.5;
    // The settings are applied before 按钮2 is clicked, and the download must carry them.
    window_->SetSettings(settings);
    ClickAndWait("按钮2");

    // 设置… confirms another folder, typed into the dialog; the next query takes it.
    QTimer::singleShot(0, [&second] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto& field = *dialog->findChild<QLineEdit*>("下载文件夹");
        // Selecting everything first makes the typed path replace the old folder rather than
        // append to it.
        field.selectAll();
        QTest::keyClicks(&field, QString::fromStdString(second.path().string()));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    QTest::keyClick(window_.get(), Qt::Key_Comma, Qt::ControlModifier);
    ClickAndWait("按钮1");

    const std::vector<HandedRun> seen = runs();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, "download");
    EXPECT_EQ(seen[0].session.site.downloadFolder, first.path());
    EXPECT_EQ(seen[0].session.site.webHost, Text("127.0.0.1:9")) << "the site is the window's";
    EXPECT_EQ(seen[0].session.network,
              (NetworkOptions{.proxy = std::string(), .maxBytesPerSecond = 2048}));
    // The options must equal those derived from the settings in force when the download started.
    // Only the folder changes afterwards.
    EXPECT_EQ(seen[0].options, DownloadOptionsFrom(settings));
    EXPECT_TRUE(seen[0].options.keepRecord) << "a download from the window keeps the record";
    EXPECT_EQ(seen[1].kind, "query");
    EXPECT_EQ(seen[1].session.site.downloadFolder, second.path());
    // The dialog changed only the folder, so the network options of the second run match those of
    // the first.
    EXPECT_EQ(seen[1].session.network, seen[0].session.network) << "the rest stayed";
}

TEST_F(MainWindowSettingsTest, APlainHandlerIsHandedTheSiteOfTheSettings) {
    const TemporaryFolder folder;
    std::vector<fs::path> folders;
    // This download handler takes a plain Site, and the window must hand it the folder from
    // SetSettings, not the "/nonexistent" it was built with. The query is left empty, and the test
    // never clicks 按钮1.
    window_ = std::make_unique<MainWindow>(
        Site{.webHost = Text("127.0.0.1:9"), .mediaHost = {}, .downloadFolder = "/nonexistent"},
        MainWindowHandlers{.query = {}, .download = [&folders](BookView&, const Site& site) {
                               folders.push_back(site.downloadFolder);
                           }});
    window_->show();
    window_->SetSettings(SettingsIn(folder.path()));
    ClickAndWait("按钮2");
    EXPECT_EQ(folders, std::vector<fs::path>{folder.path()});
}

TEST_F(MainWindowSettingsTest, OpenFolderOpensTheListedBooksFolderOnceABookIsListed) {
    const TemporaryFolder downloads;
    Open();
    Settings settings = SettingsIn(downloads.path());
    window_->SetSettings(settings);
    const fs::path bookFolder = downloads.path() / "三国演义";
    // The book's folder exists before the window is asked to open it.
    fs::create_directories(bookFolder);
    EXPECT_EQ(FolderOpened(), QString::fromStdString(downloads.path())) << "before a query";

    ClickAndWait("按钮1");
    // Once 三国演义 is listed with book folders on, the window opens the folder named after the book,
    // inside the download folder.
    EXPECT_EQ(FolderOpened(), QString::fromStdString(bookFolder));

    // Every book in the download folder itself: that is the book's folder.
    settings.bookFolders = false;
    window_->SetSettings(settings);
    EXPECT_EQ(FolderOpened(), QString::fromStdString(downloads.path()));

    // A query that lists nothing leaves no book listed.
    settings.bookFolders = true;
    window_->SetSettings(settings);
    // An empty name and no chapters. The window must forget the previous book and fall back to the
    // download folder.
    ListNext("404", "", 0);
    ClickAndWait("按钮1");
    EXPECT_EQ(FolderOpened(), QString::fromStdString(downloads.path()));
}

// The record of the book's folder, as a download leaves it, for chapters whose files hold
// their contents; a file is written with the size given.
void RecordChapters(const fs::path& folder, const std::string& id,
                    const std::vector<std::pair<RecordedChapter, std::size_t>>& chapters) {
    // Writes one file per chapter, holding size bytes of 'x', and writes the record file last,
    // naming the one book. Because the recorded size and the written size are passed separately, a
    // test can record 10 bytes but leave a 4-byte file.
    fs::create_directories(folder);
    RecordedBook book{
        .id = id, .name = "三国演义", .category = {}, .catalogueAddress = {}, .chapters = {}};
    for (const auto& [chapter, size] : chapters) {
        book.chapters.push_back(chapter);
        WriteFile(folder / chapter.fileName, std::string(size, 'x'));
    }
    WriteFile(folder / BookRecordFile::kFileName, BookRecordToJson(BookRecord{.books = {book}}));
}

RecordedChapter Chapter(int number, std::string fileName, std::int64_t size) {
    // Fills every field the record holds. Only the number, file name and size vary between calls.
    // The name follows the "第n集" pattern that ListBook uses.
    RecordedChapter chapter;
    chapter.number = number;
    chapter.name = "第" + std::to_string(number) + "集";
    chapter.fileName = std::move(fileName);
    chapter.size = size;
    chapter.sha256 = std::string(64, '0');
    chapter.savedAt = "2024-01-01T00:00:00Z";
    return chapter;
}

// What the list shows in a tooltip where the mouse rests.
QString ToolTipAt(ChapterListView& list, int row, int column) {
    // A tooltip that is fading out still counts as visible. Waiting until it is gone ensures that
    // the check at the end sees only the tooltip that this event raises.
    QToolTip::hideText();  // it fades out
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    list.scrollTo(list.model()->index(row, column));
    const QPoint where = list.visualRect(list.model()->index(row, column)).center();
    // The help event carries the cell's centre both in viewport and in screen coordinates, and is
    // sent synchronously to the viewport, as a resting mouse would.
    QHelpEvent help(QEvent::ToolTip, where, list.viewport()->mapToGlobal(where));
    QCoreApplication::sendEvent(list.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(MainWindowSettingsTest, AfterAQueryTheChaptersSavedWholeAreMarked) {
    const TemporaryFolder downloads;
    Open();
    window_->SetSettings(SettingsIn(downloads.path()));
    // Chapter 2's file is shorter than recorded: a download would fetch it again.
    RecordChapters(downloads.path() / "三国演义", "27417",
                   {{Chapter(1, "第1集.mp3", 10), 10},
                    {Chapter(2, "第2集.mp3", 10), 4},
                    {Chapter(3, "003 第3集.mp3", 10), 10}});
    // Four rows against three recorded chapters: row 3 has no record, row 1's file is short, and
    // row 2's file name differs from the "第n集" pattern yet is still marked by its recorded name.
    ListNext("27417", "三国演义", 4);
    ClickAndWait("按钮1");

    EXPECT_EQ(Chapters().SavedFile(0), "第1集.mp3");
    EXPECT_EQ(Chapters().SavedFile(1), "");
    EXPECT_EQ(Chapters().SavedFile(2), "003 第3集.mp3");
    EXPECT_EQ(Chapters().SavedFile(3), "");
    auto& list = Find<ChapterListView>("超级列表框_下载地址");
    EXPECT_EQ(ToolTipAt(list, 2, 0), QString("已保存：003 第3集.mp3"));
    EXPECT_EQ(ToolTipAt(list, 1, 0), QString()) << "an unsaved chapter has no tooltip";
    EXPECT_EQ(ToolTipAt(list, 2, 1), QString()) << "a short name has no tooltip";

    // Picking marked chapters still reads their numbers.
    list.setFocus();
    // Row 0 and a Shift-click on row 2 pick chapters 1 to 3. The range ends one past the last
    // pick, so it reads 1..4, with marked rows read like any others.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(0, 0)).center());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list.visualRect(list.model()->index(2, 0)).center());
    EXPECT_EQ(Find<QLineEdit>("编辑框_起始章节").text() + ".." +
                  Find<QLineEdit>("编辑框_结束章节").text(),
              QString("1..4"));

    // Another book of the same name, with nothing of its own saved there.
    ListNext("99", "三国演义", 4);
    ClickAndWait("按钮1");
    for (int row = 0; row < 4; ++row) EXPECT_EQ(Chapters().SavedFile(row), "") << row;
}

TEST_F(MainWindowSettingsTest, MarksFollowADownloadChapterByChapter) {
    const TemporaryFolder downloads;
    std::vector<std::string> markedDuringTheDownload;
    Open([&](BookView& view) {
        // ChapterSaved takes a chapter number, so chapter 2 marks row 1.
        view.ChapterSaved(2, "第2集.mp3");
        // Before the next chapter, the list already shows it.
        QMetaObject::invokeMethod(
            &Chapters(), [&] { markedDuringTheDownload.emplace_back(Chapters().SavedFile(1)); },
            Qt::BlockingQueuedConnection);
        view.ChapterSaved(3, "第3集.mp3");
        // Only three rows are listed, so chapter 9 must change nothing.
        view.ChapterSaved(9, "第9集.mp3");  // no such row: nothing happens
    });
    window_->SetSettings(SettingsIn(downloads.path()));
    // The query lists the default three chapters first, so the download has rows to mark.
    ClickAndWait("按钮1");
    ClickAndWait("按钮2");

    EXPECT_EQ(markedDuringTheDownload, std::vector<std::string>{"第2集.mp3"});
    EXPECT_EQ(Chapters().SavedFile(0), "");
    EXPECT_EQ(Chapters().SavedFile(1), "第2集.mp3");
    EXPECT_EQ(Chapters().SavedFile(2), "第3集.mp3");
    EXPECT_EQ(ToolTipAt(Find<ChapterListView>("超级列表框_下载地址"), 1, 0),
              QString("已保存：第2集.mp3"));
}

// Presses the named button of each closing box in turn, keeping the buttons each offered.
class SummaryAnswerer {
public:
    // Polls every 5 ms, because the box is modal and opens inside the window's own loop. For each
    // visible box it keeps the sorted button texts joined by ", " and uses up the front press. It
    // clicks the button with that text, or OK when no button has that text. Once the presses run
    // out, later boxes are left alone.
    explicit SummaryAnswerer(std::vector<QString> presses) : presses_(std::move(presses)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || presses_.empty()) return;
            QStringList texts;
            QAbstractButton* pressed = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                texts << button->text();
                if (button->text() == presses_.front()) pressed = button;
            }
            // Sorting makes the kept texts independent of the order the platform lays the buttons
            // out in.
            texts.sort();
            offered.push_back(texts.join(", "));
            presses_.erase(presses_.begin());
            if (!pressed) pressed = box->button(QMessageBox::Ok);
            QTest::mouseClick(pressed, Qt::LeftButton);
        });
        timer_.start();
    }

    std::vector<QString> offered;

private:
    QTimer timer_;
    std::vector<QString> presses_;
};

TEST_F(MainWindowSettingsTest, RetryRunsTheSameRangeAgainAtOnce) {
    int downloads = 0;
    Open([&downloads](BookView& view) {
        // The first run fails a chapter, the second saves it.
        const bool someFailed = ++downloads == 1;
        view.ShowDownloadSummary(
            Utf8ToText(someFailed ? "下载结束：成功 3 章，失败 1 章" : "下载完成"), "/tmp",
            someFailed);
    });
    SetRange("3", "7");
    SummaryAnswerer answerer({"重试失败的章节", "重试失败的章节"});
    // Waits for two finished activities: the click's download and the retry started from its box.
    ClickAndWait("按钮2", 2);
    // Gives a mistaken third run time to start, so the count of 2 below means something.
    QTest::qWait(50);  // no third run starts

    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(answerer.offered,
              (std::vector<QString>{"打开文件夹, 确定, 重试失败的章节", "打开文件夹, 确定"}));
    const std::vector<HandedRun> seen = runs();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].range, "3..7");
    EXPECT_EQ(seen[1].range, "3..7");
    EXPECT_EQ(seen[1].session.site.downloadFolder, seen[0].session.site.downloadFolder);
}

TEST_F(MainWindowSettingsTest, ClosingTheBoxWithoutRetryRunsNothingMore) {
    int downloads = 0;
    Open([&downloads](BookView& view) {
        ++downloads;
        view.ShowDownloadSummary(Utf8ToText("下载结束：成功 0 章，失败 1 章"), "/tmp", true);
    });
    // Each press must close the box without starting a retry. The catcher keeps 打开文件夹 from
    // reaching the desktop.
    for (const char* press : {"确定", "打开文件夹"}) {
        SCOPED_TRACE(press);
        const FolderCatcher catcher;
        SummaryAnswerer answerer({QString::fromUtf8(press)});
        ClickAndWait("按钮2");
        QTest::qWait(50);
        EXPECT_EQ(answerer.offered.size(), 1u);
    }
    EXPECT_EQ(downloads, 2);
    // After the boxes close, 按钮2 must be usable again.
    EXPECT_TRUE(Find("按钮2").isEnabled());
}

}  // namespace
}  // namespace vantrel::test

#include "main_window_settings_test.moc"
