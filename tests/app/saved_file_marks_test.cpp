// The check marks of saved chapters in the chapter list's model.
#include "app/saved_file_marks.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QSignalSpy>
#include <string>

#include "app/chapter_list_model.h"
#include "app/widget_test_support.h"

namespace vantrel::test {
namespace {

TEST(SavedFileMarksTest, RowsComeFromChapterNumbersWithinTheList) {
    const SavedFileMarks marks({{0, "零.mp3"},
                                {1, "第1集.mp3"},
                                {3, "003 第3集.mp3"},
                                {4, "第4集.mp3"},
                                {5, "past the end.mp3"},
                                {-2, "negative.mp3"}},
                               4);
    const std::string expected[] = {"第1集.mp3", "", "003 第3集.mp3", "第4集.mp3", "", ""};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(marks.FileName(row), expected[row]) << "row " << row;
    }
    EXPECT_EQ(marks.FileName(-1), "");
}

TEST(SavedFileMarksTest, AMarkGrowsTheMarksAndReplacesAnEarlierName) {
    SavedFileMarks marks;
    EXPECT_EQ(marks.FileName(0), "");
    marks.Mark(799'999, "第800000集.mp3");
    marks.Mark(2, "a.mp3");
    marks.Mark(2, "b.mp3");
    marks.Mark(-1, "ignored.mp3");
    EXPECT_EQ(marks.FileName(799'999), "第800000集.mp3");
    EXPECT_EQ(marks.FileName(2), "b.mp3");
    EXPECT_EQ(marks.FileName(3), "");
    EXPECT_EQ(marks.FileName(800'000), "");
}

class ChapterListMarksTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        for (int number = 1; number <= 3; ++number) {
            const int row = model_.AppendRow();
            model_.SetCell(row, ChapterListModel::kNumberColumn, Text(std::to_string(number)));
        }
    }

    QVariant Data(int row, int column, int role) const {
        return model_.data(model_.index(row, column), role);
    }

    ChapterListModel model_;
};

TEST_F(ChapterListMarksTest, AMarkedNumberKeepsItsTextAndGainsAnIconAndATooltip) {
    model_.MarkSaved(1, "第2集.mp3");
    EXPECT_EQ(Data(1, ChapterListModel::kNumberColumn, Qt::DisplayRole).toString(), "2");
    EXPECT_EQ(model_.Cell(1, ChapterListModel::kNumberColumn), Text("2"));
    EXPECT_FALSE(
        Data(1, ChapterListModel::kNumberColumn, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(Data(1, ChapterListModel::kNumberColumn, Qt::ToolTipRole).toString(),
              "已保存：第2集.mp3");
    // The name and the other rows stay as they were.
    for (const auto& [row, column] : {std::pair{1, 1}, {0, 0}, {2, 0}}) {
        SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
        EXPECT_FALSE(Data(row, column, Qt::DecorationRole).isValid());
        EXPECT_FALSE(Data(row, column, Qt::ToolTipRole).isValid());
    }
}

TEST_F(ChapterListMarksTest, MarksChangeWithOneSignalEachAndGoWithTheList) {
    QSignalSpy changes(&model_, &ChapterListModel::dataChanged);
    model_.SetSavedFiles(SavedFileMarks({{1, "1.mp3"}, {3, "3.mp3"}}, model_.rowCount()));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>(), model_.index(0, 0));
    EXPECT_EQ(changes[0][1].value<QModelIndex>(), model_.index(2, 0));
    EXPECT_EQ(model_.SavedFile(0), "1.mp3");
    EXPECT_EQ(model_.SavedFile(1), "");

    model_.MarkSaved(1, "2.mp3");
    model_.MarkSaved(3, "no such row.mp3");
    ASSERT_EQ(changes.size(), 2) << "a row that does not exist changed";
    EXPECT_EQ(changes[1][0].value<QModelIndex>(), model_.index(1, 0));

    // A new set of marks replaces the old one whole.
    model_.SetSavedFiles(SavedFileMarks({{2, "2.mp3"}}, model_.rowCount()));
    EXPECT_EQ(model_.SavedFile(0), "");
    EXPECT_EQ(model_.SavedFile(1), "2.mp3");

    model_.Clear();
    model_.AppendRow();
    model_.AppendRow();
    EXPECT_EQ(model_.SavedFile(1), "") << "a mark outlived its list";
}

}  // namespace
}  // namespace vantrel::test
