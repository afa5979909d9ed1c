/*
 * Checks the main window that MainWindowTest builds, whose query and download handlers only record
 * the address or chapter range into clicks_. The first tests cover the layout of the controls
 * under 中央区域, the fixed, centred size with the menu bar, the background colour, the buttons,
 * Return and Tab, and Qt's own texts in Chinese. ChapterListTest fills the chapter list directly
 * through its model. It then checks the header, that nothing can be edited, how picked rows set
 * the two chapter boxes, that the list never scrolls sideways, the tooltips on shortened names,
 * and that the selection is painted only while the list has focus.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include "app/main_window_fixture.h"
#include "app/qt_text.h"
#include "support/text_literals.h"

namespace vantrel::test {
namespace {

// One expected direct child of 中央区域. The class name is as the meta-object reports it, namespaced
// for the program's own classes. The geometry is relative to 中央区域, and the text comes from the
// "text" property, empty where a control has none.
struct ControlCase {
    const char* name;
    const char* className;
    QRect geometry;
    const char* text;
};

// The controls' places are counted from the area below the menu bar.
TEST_F(MainWindowTest, CreatesTheControlsInOrderWithTheirPlacesAndTexts) {
    // Matched index by index against the direct children, which come back in creation order, so
    // this order is the order in which the window builds them. The address box's host comes from
    // the fixture's webHost, and the chapter boxes start at 200 and 210.
    const ControlCase expected[] = {
        {"标签3", "QLabel", {32, 30, 40, 32}, "地址"},
        {"编辑框_地址",
         "QLineEdit",
         {78, 30, 288, 32},
         "https://127.0.0.1:8080/yousheng/disp_27417.htm"},
        {"按钮2", "QPushButton", {387, 291, 80, 32}, "下载"},
        {"标签_结束章节", "QLabel", {179, 299, 48, 24}, "结束章节"},
        {"标签_起始章节", "QLabel", {27, 299, 56, 24}, "起始章节"},
        {"编辑框_结束章节", "vantrel::IntegerLineEdit", {243, 299, 80, 20}, "210"},
        {"编辑框_起始章节", "vantrel::IntegerLineEdit", {87, 299, 80, 20}, "200"},
        {"超级列表框_下载地址", "vantrel::ChapterListView", {24, 77, 456, 200}, ""},
        {"按钮1", "QPushButton", {384, 30, 80, 32}, "查询"},
        // The status line, below the bottom row of controls.
        {"标签_状态", "vantrel::ElidedLabel", {24, 329, 456, 20}, ""},
    };
    const QList<QWidget*> controls =
        Find("中央区域").findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(controls.size(), std::ssize(expected));
    for (int i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const QWidget& control = *controls[i];
        EXPECT_EQ(control.objectName(), QString::fromUtf8(expected[i].name));
        EXPECT_STREQ(control.metaObject()->className(), expected[i].className);
        EXPECT_EQ(control.geometry(), expected[i].geometry);
        EXPECT_EQ(control.property("text").toString(), QString::fromUtf8(expected[i].text));
        // No control sets a font of its own, so all of them follow the window's font.
        EXPECT_FALSE(control.testAttribute(Qt::WA_SetFont)) << "uses a font of its own";
    }
}

// The menu bar adds exactly its own height on top of the long-standing 500 x 388; the area
// below it keeps the client size the window had without it.
TEST_F(MainWindowTest, IsAFixedCentredWindowOf500By388FrameIncludedBelowItsMenuBar) {
    EXPECT_EQ(window_->windowTitle(), QString("Vantrel"));
    const QRect outer = window_->frameGeometry();
    const QWidget& bar = Find<QMenuBar>("菜单栏");
    ASSERT_GT(bar.height(), 0);
    // The outer frame stays 500 wide, and the menu bar's height is added to the 388. A 20-pixel
    // bar gives an outer size of 500 x 408.
    EXPECT_EQ(outer.size(), QSize(500, 388 + bar.height()));
    EXPECT_NE(window_->size(), outer.size()) << "the frame was not taken off the client area";
    EXPECT_EQ(bar.geometry(), QRect(0, 0, window_->width(), bar.height()));
    const QSize frame = outer.size() - window_->size();
    // The central area is the client area left after the frame. With that 20-pixel bar, and a
    // frame adding 2 by 26, it is 498 x 362 at (0, 20).
    EXPECT_EQ(Find("中央区域").geometry(), QRect(QPoint(0, bar.height()), QSize(500, 388) - frame));
    // Equal minimum and maximum sizes make the window fixed.
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());

    const QPoint offCentre = outer.center() - window_->screen()->availableGeometry().center();
    // Within one pixel, to allow for rounding when halving odd sizes.
    EXPECT_LE(offCentre.manhattanLength(), 1);

    const Qt::WindowFlags flags = window_->windowFlags();
    EXPECT_TRUE(flags.testFlags(Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(MainWindowTest, PaintsItsBackgroundInTheButtonFaceColour) {
    QPalette palette = window_->palette();
    // The two roles get different colours, so the grab shows which one the background uses.
    palette.setColor(QPalette::Window, Qt::blue);
    palette.setColor(QPalette::Button, Qt::red);
    window_->setPalette(palette);
    const QImage image = Find("中央区域").grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    // Labels take no background of their own.
    const QRect label = Find("标签3").geometry();
    // Just inside the label's top-right corner, where a label painting its own background would
    // show blue.
    EXPECT_EQ(image.pixelColor(label.right() - 1, label.top() + 1), QColor(Qt::red));
}

TEST_F(MainWindowTest, ButtonsRunTheirWorkflowWithTheBoxesAsTheyStand) {
    ClickAndWait("按钮1");
    EXPECT_EQ(clicks_,
              std::vector<std::string>{"query https://127.0.0.1:8080/yousheng/disp_27417.htm"});

    // The click takes the focus from the chapter box, which tidies its text before the
    // download reads it.
    auto& firstChapter = Find<QLineEdit>("编辑框_起始章节");
    firstChapter.setFocus();
    firstChapter.selectAll();
    // Typing "007" into the start box. The click on 按钮2 takes focus away, the box tidies its text
    // to "7", and the download records "7..210".
    QTest::keyClicks(&firstChapter, "007");
    ClickAndWait("按钮2");
    ASSERT_EQ(clicks_.size(), 2u);
    EXPECT_EQ(clicks_[1], "download 7..210");
}

TEST_F(MainWindowTest, ReturnInTheAddressBoxQueriesAsTheButtonDoes) {
    auto& address = Find<QLineEdit>("编辑框_地址");
    address.setFocus();
    address.selectAll();
    QTest::keyClicks(&address, "https://127.0.0.1:8080/yousheng/disp_5.htm");
    QSignalSpy finished(window_.get(), &MainWindow::activityFinished);
    // Return in the address box must start the same query, with the address as typed.
    QTest::keyClick(&address, Qt::Key_Return);
    ASSERT_TRUE(finished.wait(10'000));
    EXPECT_EQ(clicks_,
              std::vector<std::string>{"query https://127.0.0.1:8080/yousheng/disp_5.htm"});
}

TEST_F(MainWindowTest, TabFollowsTheWindowFromTopToBottom) {
    Find("编辑框_地址").setFocus();
    std::vector<QString> visited;
    // Six presses visit each control once, and the last press must wrap back to the address box.
    for (int i = 0; i < 6; ++i) {
        visited.push_back(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<QString>{"编辑框_地址", "按钮1", "超级列表框_下载地址",
                                             "编辑框_起始章节", "编辑框_结束章节", "按钮2"}));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString("编辑框_地址"))
        << "Tab goes round";
}

TEST_F(MainWindowTest, QtsOwnTextsAreChinese) {
    const QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString("确定"));
    const std::unique_ptr<QMenu> menu(Find<QLineEdit>("编辑框_地址").createStandardContextMenu());
    QStringList actions;
    for (const QAction* action : menu->actions()) actions << action->text();
    // QStringList::filter matches substrings, so an entry with a shortcut marker still counts.
    // Exactly one match each shows that Qt's own translations are loaded.
    EXPECT_TRUE(actions.filter("复制").size() == 1) << actions.join(", ").toStdString();
    EXPECT_TRUE(actions.filter("粘贴").size() == 1) << actions.join(", ").toStdString();
}

class ChapterListTest : public MainWindowTest {
public:
    ChapterListView& list() { return Find<ChapterListView>("超级列表框_下载地址"); }

    // Chapters 1 to count; name has %1 for the chapter's number.
    void Fill(int count, const QString& name = "第%1集") {
        // Rows are appended after any already present, so two Fill(1) calls give two rows both
        // numbered 1. The short wait lets the view lay them out, so that visualRect returns real
        // cells.
        ChapterRows rows;
        for (int number = 1; number <= count; ++number) {
            rows.AppendEmpty();
            rows.Set(number - 1, 0, std::to_string(number));
            rows.Set(number - 1, 1, QStringToText(name.arg(number)).view());
        }
        list().chapters().AppendRows(std::move(rows));
        QTest::qWait(20);  // lays the rows out
    }

    QPoint CellCentre(int row, int column) {
        return list().visualRect(list().model()->index(row, column)).center();
    }

    QModelIndexList SelectedRows() { return list().selectionModel()->selectedRows(); }

    QString Range() {
        return Find<QLineEdit>("编辑框_起始章节").text() + ".." +
               Find<QLineEdit>("编辑框_结束章节").text();
    }
};

TEST_F(ChapterListTest, HeaderHasTheTwoColumns) {
    Fill(2);
    const QAbstractItemModel& model = *list().model();
    const QHeaderView& header = *list().horizontalHeader();
    ASSERT_EQ(header.count(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString("序号"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString("名称"));
    // 序号 is 50 pixels wide, and the two sections together fill exactly the viewport.
    EXPECT_EQ(header.sectionSize(0), 50);
    EXPECT_EQ(header.sectionSize(0) + header.sectionSize(1), list().viewport()->width())
        << "名称 does not take the rest of the list";
    for (const QModelIndex& cell : {model.index(0, 0), model.index(0, 1)}) {
        SCOPED_TRACE(cell.column());
        const auto alignment = model.data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>();
        const auto headerAlignment =
            model.headerData(cell.column(), Qt::Horizontal, Qt::TextAlignmentRole)
                .value<Qt::Alignment>();
        // The number column is left-aligned and the name column is centred, for both cells and
        // header.
        const Qt::Alignment horizontal = cell.column() == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, horizontal);
        EXPECT_EQ(headerAlignment & Qt::AlignHorizontal_Mask, horizontal);
    }
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QString("第2集"));
}

TEST_F(ChapterListTest, HeaderClicksNeitherSortNorSelect) {
    Fill(2);
    QHeaderView& header = *list().horizontalHeader();
    EXPECT_TRUE(header.sectionsClickable());
    for (int section : {0, 1, 0}) {
        QTest::mouseClick(
            header.viewport(), Qt::LeftButton, {},
            QPoint(header.sectionViewportPosition(section) + 10, header.height() / 2));
    }
    // The first cell is still "1" after the header clicks, so nothing was sorted.
    EXPECT_EQ(list().chapters().Cell(0, 0), T("1"));
    EXPECT_TRUE(SelectedRows().isEmpty());
    EXPECT_FALSE(header.sectionsMovable());
}

TEST_F(ChapterListTest, EditsNothing) {
    Fill(2);
    // Neither a double-click nor F2 may open an editor.
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    QTest::keyClick(&list(), Qt::Key_F2);
    EXPECT_TRUE(list().findChildren<QLineEdit*>().isEmpty()) << "an editor opened";
}

// The chapters picked in the list become the range 下载 fetches: from the first picked up
// to, not including, the one after the last.
TEST_F(ChapterListTest, PickingChaptersSetsTheRange) {
    // Each case picks rows, then checks the range, from the first picked chapter to one past the
    // last, and checks the selected rows. Selecting rows 1 to 3 picks chapters 2 to 4, which gives
    // "2..5". Ctrl+click on rows 0 and 3 fills in the rows between, so the selection stays one run
    // and gives "1..5".
    const struct {
        const char* how;
        std::function<void(ChapterListTest&)> pick;
        const char* range;
        std::vector<int> selected;
    } cases[] = {
        {"click",
         [](ChapterListTest& t) {
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, {}, t.CellCentre(2, 1));
         },
         "3..4",
         {2}},
        {"Shift+click",
         [](ChapterListTest& t) {
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, {}, t.CellCentre(1, 0));
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                               t.CellCentre(3, 1));
         },
         "2..5",
         {1, 2, 3}},
        {"Shift+click upwards",
         [](ChapterListTest& t) {
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, {}, t.CellCentre(3, 1));
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                               t.CellCentre(0, 1));
         },
         "1..5",
         {0, 1, 2, 3}},
        {"Shift+arrows",
         [](ChapterListTest& t) {
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, {}, t.CellCentre(2, 1));
             QTest::keyClick(&t.list(), Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(&t.list(), Qt::Key_Down, Qt::ShiftModifier);
         },
         "3..6",
         {2, 3, 4}},
        {"arrow alone",
         [](ChapterListTest& t) {
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, {}, t.CellCentre(2, 1));
             QTest::keyClick(&t.list(), Qt::Key_Up);
         },
         "2..3",
         {1}},
        {"drag",
         [](ChapterListTest& t) {
             QTest::mousePress(t.list().viewport(), Qt::LeftButton, {}, t.CellCentre(1, 1));
             QTest::mouseMove(t.list().viewport(), t.CellCentre(2, 1));
             QTest::mouseMove(t.list().viewport(), t.CellCentre(3, 1));
             QTest::mouseRelease(t.list().viewport(), Qt::LeftButton, {}, t.CellCentre(3, 1));
         },
         "2..5",
         {1, 2, 3}},
        {"Ctrl+click keeps the run in one piece",
         [](ChapterListTest& t) {
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, {}, t.CellCentre(0, 1));
             QTest::mouseClick(t.list().viewport(), Qt::LeftButton, Qt::ControlModifier,
                               t.CellCentre(3, 1));
         },
         "1..5",
         {0, 1, 2, 3}},
    };
    Fill(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Every case starts with no selection and the boxes at 200 and 210, so any change comes
        // from the pick.
        list().clearSelection();
        Find<QLineEdit>("编辑框_起始章节").setText("200");
        Find<QLineEdit>("编辑框_结束章节").setText("210");
        c.pick(*this);
        EXPECT_EQ(Range(), QString(c.range));
        std::vector<int> selected;
        for (const QModelIndex& row : SelectedRows()) selected.push_back(row.row());
        std::ranges::sort(selected);
        EXPECT_EQ(selected, c.selected);
    }
}

TEST_F(ChapterListTest, TypingInTheBoxesAfterAPickWins) {
    Fill(5);
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    auto& endChapter = Find<QLineEdit>("编辑框_结束章节");
    endChapter.setFocus();
    endChapter.selectAll();
    // Picking row 1 sets 2..3. Typing 5 into the end box afterwards must be what the download
    // reads.
    QTest::keyClicks(&endChapter, "5");
    ClickAndWait("按钮2");
    EXPECT_EQ(clicks_, std::vector<std::string>{"download 2..5"});
}

// However long the names and whether or not the vertical scroll bar shows, the columns fit
// the list: a click on a long name must not scroll 序号 out of sight.
TEST_F(ChapterListTest, NeverScrollsSideways) {
    const QString longName = "第%1集 " + QString(80, QChar(u'长'));
    // Three rows need no vertical bar and three hundred do. The column widths must fit the
    // viewport either way.
    for (const int rows : {3, 300}) {
        SCOPED_TRACE(rows);
        list().chapters().Clear();
        Fill(rows, longName);
        EXPECT_EQ(list().verticalScrollBar()->isVisible(), rows > 3);
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
        // End jumps to the last row, which a view would otherwise also scroll horizontally to the
        // clicked cell.
        QTest::keyClick(&list(), Qt::Key_End);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list().horizontalScrollBar()->isVisible());
        EXPECT_EQ(list().horizontalScrollBar()->value(), 0);
        EXPECT_EQ(list().horizontalHeader()->sectionViewportPosition(0), 0);
        EXPECT_EQ(list().horizontalHeader()->sectionSize(0), 50);
        EXPECT_EQ(
            list().horizontalHeader()->sectionSize(0) + list().horizontalHeader()->sectionSize(1),
            list().viewport()->width());
    }
}

// What the list shows in a tooltip where the mouse rests: a shortened name whole, nothing
// for a name that fits.
QString ToolTipAt(ChapterListView& list, QPoint where) {
    QToolTip::hideText();  // it fades out
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent help(QEvent::ToolTip, where, list.viewport()->mapToGlobal(where));
    QCoreApplication::sendEvent(list.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(ChapterListTest, ALongNameIsShortenedAndShowsWholeInATooltip) {
    const QString longName = "第%1集 " + QString(80, QChar(u'长'));
    Fill(1, longName);
    // Row 0 holds the long name and row 1 the short "第1集", which fits its cell.
    Fill(1);
    EXPECT_EQ(ToolTipAt(list(), CellCentre(0, 1)), longName.arg(1));
    EXPECT_EQ(ToolTipAt(list(), CellCentre(1, 1)), QString());
}

TEST_F(ChapterListTest, ShowsTheSelectionOnlyWhileItHasTheFocus) {
    Fill(2);
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    ASSERT_TRUE(list().hasFocus());
    // Right of the short number, where only the cell's background shows.
    const QRect cell = list().visualRect(list().model()->index(0, 0));
    // Four pixels inside the cell's right edge, past the short number, only the cell's background
    // is drawn. It shows the selection colour while the list has focus, and white once focus moves
    // to the address box.
    const QPoint background(cell.right() - 4, cell.center().y());
    EXPECT_NE(list().viewport()->grab().toImage().pixelColor(background), QColor(Qt::white));

    Find("编辑框_地址").setFocus();
    EXPECT_EQ(list().viewport()->grab().toImage().pixelColor(background), QColor(Qt::white));
    EXPECT_EQ(SelectedRows().size(), 1) << "the selection is hidden, not dropped";
}

}  // namespace
}  // namespace vantrel::test
