/*
 * Tests WindowBookView against real Qt widgets and a ChapterListModel owned by the fixture. It
 * covers edit boxes read back as GBK Text, list cells with bounds checks, and fills that reach the
 * model as one rowsInserted. It also covers message boxes and download summaries answered by
 * timers, the status line and its tooltip, and fills made on an activity's thread. Each test gets
 * fresh widgets, and the members are declared in construction order, because activity_ needs
 * window_ and view_ needs every member before it.
 */
#include "app/window_book_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <string>

#include "app/qt_text.h"
#include "app/widget_test_support.h"
#include "support/text_literals.h"
#include "text/code_page.h"

namespace vantrel::test {
namespace {

class WindowBookViewTest : public testing::Test {
protected:
    // Runs before any test's fixture is built, so the widgets always find a QApplication.
    static void SetUpTestSuite() { EnsureApplication(); }

    void AppendRows(int count) {
        for (int i = 0; i < count; ++i) view_.AppendListRow();
    }

    QLineEdit address_;
    QLineEdit firstChapter_;
    QLineEdit endChapter_;
    ChapterListModel chapters_;
    ElidedLabel status_;
    QWidget window_;
    ActivityMonitor activity_{window_, {}};
    WindowBookView view_{address_, firstChapter_, endChapter_, chapters_, status_, activity_};
};

TEST_F(WindowBookViewTest, ReadsEachEditBoxAsGbk) {
    address_.setText("https://书.example/yousheng/disp_27417.htm");
    firstChapter_.setText("200");
    // The address with Chinese characters comes back as its GBK bytes, and an untouched box reads
    // as empty Text.
    EXPECT_EQ(view_.ReadEditText(EditBox::kAddress),
              G("https://书.example/yousheng/disp_27417.htm"));
    EXPECT_EQ(view_.ReadEditText(EditBox::kFirstChapter), T("200"));
    EXPECT_EQ(view_.ReadEditText(EditBox::kEndChapter), Text());
}

TEST_F(WindowBookViewTest, AppendedRowsAreNumberedFromZero) {
    // Each append returns the new row's index, counting from 0. After row 0 and four more rows,
    // the next index is 5 and the count is 6.
    EXPECT_EQ(view_.AppendListRow(), 0);
    AppendRows(4);
    EXPECT_EQ(view_.AppendListRow(), 5);
    EXPECT_EQ(view_.ListRowCount(), 6);
    EXPECT_EQ(chapters_.rowCount(), 6);
    EXPECT_EQ(view_.GetListCellText(5, 1), Text()) << "a new row's cells start empty";
}

TEST_F(WindowBookViewTest, CellsOutsideTheListReadEmptyAndIgnoreWrites) {
    EXPECT_EQ(view_.GetListCellText(0, 0), Text()) << "row 0 of the empty list";
    AppendRows(1);
    QSignalSpy changes(&chapters_, &ChapterListModel::dataChanged);
    const struct {
        int row;
        int column;
    } outside[] = {{1, 0}, {7, 1}, {-1, 0}, {0, 2}, {0, -1}};
    for (const auto& [row, column] : outside) {
        SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
        view_.SetListCellText(row, column, T("x"));
        EXPECT_EQ(view_.GetListCellText(row, column), Text());
    }
    // No write outside the list may reach the model, either as a dataChanged signal or as new
    // rows.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(view_.ListRowCount(), 1);
    EXPECT_EQ(view_.GetListCellText(0, 0), Text());
}

TEST_F(WindowBookViewTest, CellsGiveBackTheirBytesWhole) {
    std::string longName;
    for (int i = 0; i < 300; ++i) longName += "章";
    const Text texts[] = {
        G(longName),        // 600 bytes, past a 512-byte buffer
        T("\x81\x20\xFF"),  // not GBK at all
        T("\xE7\xAC\xAC"
          "1.mp3"),  // UTF-8 bytes from a page in another encoding
    };
    // 300 characters at two GBK bytes each give 600 bytes, so the first case really exceeds the
    // buffer size named below.
    ASSERT_EQ(texts[0].length(), 600);
    for (const Text& text : texts) {
        const int row = view_.AppendListRow();
        view_.SetListCellText(row, 1, text);
        EXPECT_EQ(view_.GetListCellText(row, 1), text);
    }
    // Written again, a cell reads its new text and leaves its neighbours as they were.
    view_.SetListCellText(0, 1, T("short"));
    EXPECT_EQ(view_.GetListCellText(0, 1), T("short"));
    // Row 1 still holds the invalid bytes written in the loop.
    EXPECT_EQ(view_.GetListCellText(1, 1), texts[1]);
}

TEST_F(WindowBookViewTest, ShowsCellsAsUnicode) {
    AppendRows(1);
    view_.SetListCellText(0, 0, T("1"));
    view_.SetListCellText(0, 1, G("第1集"));
    // The model turns the stored GBK bytes into Unicode for display.
    EXPECT_EQ(chapters_.data(chapters_.index(0, 0), Qt::DisplayRole).toString(), QString("1"));
    EXPECT_EQ(chapters_.data(chapters_.index(0, 1), Qt::DisplayRole).toString(), QString("第1集"));
}

TEST_F(WindowBookViewTest, AFillReachesTheViewsAsOneInsertion) {
    QSignalSpy insertions(&chapters_, &ChapterListModel::rowsInserted);
    // Between BeginListFill and EndListFill the view already counts and reads the new rows, but
    // the model stays silent.
    view_.BeginListFill();
    for (int chapter = 1; chapter <= 3; ++chapter) {
        const int row = view_.AppendListRow();
        EXPECT_EQ(row, chapter - 1);
        view_.SetListCellText(row, 1, G("第") + T(std::to_string(chapter)) + G("集"));
    }
    EXPECT_EQ(view_.ListRowCount(), 3);
    EXPECT_EQ(view_.GetListCellText(2, 1), G("第3集"));
    EXPECT_EQ(insertions.count(), 0);
    view_.EndListFill();

    // rowsInserted carries parent, first and last, so one signal covers rows 0 to 2.
    ASSERT_EQ(insertions.count(), 1);
    EXPECT_EQ(insertions[0][1].toInt(), 0);
    EXPECT_EQ(insertions[0][2].toInt(), 2);
    EXPECT_EQ(chapters_.data(chapters_.index(2, 1), Qt::DisplayRole).toString(), QString("第3集"));

    EXPECT_EQ(view_.AppendListRow(), 3) << "rows after the fill are inserted one by one";
    EXPECT_EQ(insertions.count(), 2);
}

TEST_F(WindowBookViewTest, ClearListEmptiesTheList) {
    AppendRows(3);
    view_.ClearList();
    EXPECT_EQ(view_.ListRowCount(), 0);
    EXPECT_EQ(chapters_.rowCount(), 0);
    EXPECT_EQ(view_.AppendListRow(), 0);
}

TEST_F(WindowBookViewTest, MessageBoxWaitsForOkAndBlocksTheWholeProgram) {
    bool shown = false;
    // The checks run inside the box's event loop before ShowMessageBox returns, so shown being
    // true proves the box appeared.
    AnswerNextMessageBox([&shown](QMessageBox& box) {
        shown = true;
        EXPECT_EQ(box.windowTitle(), QString("信息："));
        // The \r\n becomes \n, and the <b> stays literal because the box uses plain text.
        EXPECT_EQ(box.text(), QString("下载\n完成<b>"));
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        // With no parent and application modality, the box blocks every window and not only the
        // main one.
        EXPECT_EQ(box.parentWidget(), nullptr);
        EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    });
    view_.ShowMessageBox(G("下载\r\n完成<b>"));
    EXPECT_TRUE(shown);
}

TEST_F(WindowBookViewTest, ALongMessageShowsItsFirstLinesAndKeepsTheWholeInTheDetails) {
    std::string message = "下载结束：成功 0 章，失败 40 章";
    // The heading plus 40 error lines make 41 lines in all.
    for (int k = 1; k <= 40; ++k)
        message += "\r\n第 " + std::to_string(k) + " 章「第" + std::to_string(k) + "集」：HTTP 404";
    MessageBoxAnswerer answerer;
    view_.ShowMessageBox(G(message));

    ASSERT_EQ(answerer.boxes().size(), 1u);
    const QString shown = answerer.boxes()[0].text;
    const QString whole = QString::fromStdString(message).replace("\r\n", "\n");
    // The box shows the first 12 lines (sections 0 to 11) and then a count of the rest, 41 - 12 =
    // 29. The detailed text keeps all 41 lines, with \r\n turned into \n.
    EXPECT_TRUE(shown.startsWith(whole.section('\n', 0, 11) + '\n')) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("另有 29 行")) << shown.toStdString();
    EXPECT_EQ(answerer.boxes()[0].detailedText, whole);
}

TEST_F(WindowBookViewTest, StatusLineShowsTheFirstLine) {
    const struct {
        const char* status;
        const char* shown;
    } cases[] = {
        {"查询失败：HTTP 404", "查询失败：HTTP 404"},
        {"下载已停止：成功 1 章，失败 0 章\n第 1 章「第1集」", "下载已停止：成功 1 章，失败 0 章"},
        {"第一行\r\n第二行", "第一行"},
        {"", ""},
    };
    for (const auto& c : cases) {
        view_.ShowStatus(G(c.status));
        EXPECT_EQ(status_.text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(WindowBookViewTest, TheStatusTooltipHoldsTheDetailAndAShortenedLineWhole) {
    // At a fixed 200 pixels, longLine with its 60 extra characters is too wide and gets shortened.
    status_.setFixedWidth(200);
    const QString longLine = QString("查询失败：无法连接服务器 ") + QString(60, QChar(u'长'));
    // A short line gets no tooltip of its own: with a detail the tooltip is the detail alone, and
    // without one it is empty. A shortened line puts the whole line first and the detail on the
    // next line.
    const struct {
        QString status;
        const char* detail;
        QString tooltip;
    } cases[] = {
        {"查询失败：连接超时", "Connection timed out after 10001 milliseconds",
         "Connection timed out after 10001 milliseconds"},
        {"下载完成", "", ""},
        {longLine, "", longLine},
        {longLine, "Couldn't connect to server", longLine + "\nCouldn't connect to server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        view_.ShowStatusWithDetail(QStringToText(c.status), T(c.detail));
        EXPECT_EQ(status_.text(), c.status);
        EXPECT_EQ(status_.ToolTipText(), c.tooltip);
    }
    // A status with no detail clears the tooltip left by the last case.
    view_.ShowStatus(G("查询已停止"));
    EXPECT_EQ(status_.ToolTipText(), QString()) << "a plain status keeps an older detail";
}

// Stands in for the desktop's file manager: records what QDesktopServices was asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    std::vector<QUrl> urls;

public slots:
    // setUrlHandler calls this slot by its name, so it must stay a slot named Open that takes a
    // QUrl.
    void Open(const QUrl& url) { urls.push_back(url); }
};

// The summary box after a download: where the files went, and a way to open the folder.
class DownloadSummaryTest : public WindowBookViewTest {
protected:
    // Routes file: URLs to opened_ instead of the desktop. TearDown removes the handler so later
    // tests open nothing.
    void SetUp() override { QDesktopServices::setUrlHandler("file", &opened_, "Open"); }
    void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

    OpenedUrls opened_;
};

// Finds a box's button by its label, and returns null when none matches.
QAbstractButton* ButtonNamed(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

TEST_F(DownloadSummaryTest, OffersToOpenTheFolderAndClosesEitherWay) {
    // The same summary is shown twice, once closed with each button.
    for (const char* pressed : {"确定", "打开文件夹"}) {
        SCOPED_TRACE(pressed);
        opened_.urls.clear();
        QStringList buttons;
        // Fires inside the box's own loop. It records the labels, checks the text with \r\n turned
        // into \n, and presses the chosen button.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            EXPECT_EQ(box->text(),
                      QString("下载完成：成功 2 章，失败 0 章\n已保存到 /书/yousheng"));
            QTest::mouseClick(ButtonNamed(*box, QString::fromUtf8(pressed)), Qt::LeftButton);
        });
        view_.ShowDownloadSummary(G("下载完成：成功 2 章，失败 0 章\r\n已保存到 /书/yousheng"),
                                  std::filesystem::path("/书/yousheng"));
        // Sorted so the check does not depend on how the box orders its buttons.
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({"打开文件夹", "确定"}));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box stayed open";
        // Only the open-folder button opens the folder, as a local file URL.
        const std::vector<QUrl> expected = std::string(pressed) == "打开文件夹"
                                               ? std::vector{QUrl::fromLocalFile("/书/yousheng")}
                                               : std::vector<QUrl>{};
        EXPECT_EQ(opened_.urls, expected);
    }
}

// With chapters failed, a third button asks for them again; the window learns which
// button closed the box, once.
TEST_F(DownloadSummaryTest, OffersARetryWhenChaptersFailedAndRemembersItWasChosen) {
    const struct {
        bool someFailed;
        const char* pressed;
        QStringList buttons;
        bool retry;
    } cases[] = {
        {true, "重试失败的章节", {"打开文件夹", "确定", "重试失败的章节"}, true},
        {true, "确定", {"打开文件夹", "确定", "重试失败的章节"}, false},
        {true, "打开文件夹", {"打开文件夹", "确定", "重试失败的章节"}, false},
        {false, "确定", {"打开文件夹", "确定"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.someFailed << " " << c.pressed);
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            QTest::mouseClick(ButtonNamed(*box, QString::fromUtf8(c.pressed)), Qt::LeftButton);
        });
        view_.ShowDownloadSummary(G("下载结束：成功 1 章，失败 1 章"), "/tmp", c.someFailed);
        buttons.sort();
        EXPECT_EQ(buttons, c.buttons);
        // TakeRetryRequest reports the choice once and then resets, so the next call reads false.
        EXPECT_EQ(view_.TakeRetryRequest(), c.retry);
        EXPECT_FALSE(view_.TakeRetryRequest()) << "asking did not forget it";
    }
}

TEST_F(DownloadSummaryTest, ALongSummaryShowsItsFirstLinesAndTheWholeInTheDetails) {
    std::string message = "下载结束：成功 0 章，失败 20 章";
    for (int k = 1; k <= 20; ++k) message += "\r\n第 " + std::to_string(k) + " 章：HTTP 404";
    MessageBoxAnswerer answerer;
    view_.ShowDownloadSummary(G(message), "/tmp");
    ASSERT_EQ(answerer.boxes().size(), 1u);
    // 21 lines with the first 12 shown leave 21 - 12 = 9 more.
    EXPECT_TRUE(answerer.boxes()[0].text.endsWith("另有 9 行"));
    EXPECT_EQ(answerer.boxes()[0].detailedText,
              QString::fromStdString(message).replace("\r\n", "\n"));
}

// The activity's thread reaches the list only through the GUI thread; a fill is gathered
// where it is made and handed over at its end.
TEST_F(WindowBookViewTest, AFillFromTheActivityThreadReachesTheListAsOneInsertion) {
    // One row exists before the fill, so the fill's rows become rows 1 to 3 in the model.
    AppendRows(1);
    view_.SetListCellText(0, 1, G("旧"));
    QSignalSpy insertions(&chapters_, &ChapterListModel::rowsInserted);
    QSignalSpy finished(&activity_, &ActivityMonitor::finished);
    std::vector<std::string> seen;
    const QThread* gui = QThread::currentThread();
    bool ranOnGui = true;
    // Run executes the lambda off the GUI thread, and the captured locals are read only after
    // finished has arrived.
    activity_.Run([&] {
        ranOnGui = QThread::currentThread() == gui;
        view_.BeginListFill();
        for (int chapter = 1; chapter <= 3; ++chapter) {
            const int row = view_.AppendListRow();
            view_.SetListCellText(row, 1, G("第") + T(std::to_string(chapter)) + G("集"));
        }
        // Inside the thread the view already counts 4 rows and reads the new row 3. The model
        // keeps its single row until EndListFill hands the rows over.
        seen.push_back(std::to_string(view_.ListRowCount()));
        seen.push_back(TextToUtf8(view_.GetListCellText(0, 1)));
        seen.push_back(TextToUtf8(view_.GetListCellText(3, 1)));
        seen.push_back(std::to_string(chapters_.rowCount()));
        view_.EndListFill();
        seen.push_back(TextToUtf8(view_.GetListCellText(3, 1)));
    });
    // Waits up to 10 seconds for the activity to end.
    ASSERT_TRUE(finished.wait(10'000));
    EXPECT_FALSE(ranOnGui);
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "旧", "第3集", "1", "第3集"}));
    ASSERT_EQ(insertions.count(), 1);
    // A single insertion covers rows 1 to 3.
    EXPECT_EQ(insertions[0][1].toInt(), 1);
    EXPECT_EQ(insertions[0][2].toInt(), 3);
    EXPECT_EQ(finished[0][0].toString(), QString()) << "nothing escaped";
}

TEST_F(WindowBookViewTest, ProgressOutsideAnActivityShowsNothingAndGoesOn) {
    // Outside a running activity, ShowProgress returns true and no dialog appears.
    EXPECT_TRUE(view_.ShowProgress(ActivityProgress{}));
    EXPECT_EQ(ShownProgressDialog(), nullptr);
}

}  // namespace
}  // namespace vantrel::test

#include "window_book_view_test.moc"
