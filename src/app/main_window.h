#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/activity_handler.h"
#include "app/activity_monitor.h"
#include "app/chapter_list_view.h"
#include "app/elided_label.h"
#include "app/integer_line_edit.h"
#include "app/main_menu.h"
#include "app/window_book_view.h"
#include "workflow/book.h"
#include "workflow/book_view.h"
#include "workflow/session.h"
#include "workflow/settings.h"
#include "workflow/site.h"

namespace vantrel {

// What the two buttons run: the book query and the chapter download, unless a test puts
// something observable in their place.
struct MainWindowHandlers {
    QueryHandler query;
    DownloadHandler download;
};

MainWindowHandlers WorkflowHandlers();

// The program's only window: a menu bar, and below it the catalogue address with 查询 beside
// it, the chapter list, the chapter range and 下载, and a line on how the last activity
// ended. Its size and the controls' places below the menu bar are fixed in pixels. One activity
// runs at a time on a thread of its own, behind a progress dialog; closing the window stops it and
// closes the window once it has stopped. Each activity runs with the settings as they stand when
// it starts; after a query the list marks the chapters already saved in the book's folder.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(Site site, MainWindowHandlers handlers = WorkflowHandlers());
    // Stops a running activity and waits for it.
    ~MainWindow() override;

    // The settings 设置… starts from; the window keeps what the dialog confirms.
    void SetSettings(const Settings& settings);
    const Settings& settings() const { return settings_; }
    // Called with the settings 设置… confirmed, to keep them; returns why they could not be
    // kept (shown to the user), empty on success.
    void SetSettingsSaver(std::function<std::string(const Settings&)> save);
    // The folder 打开下载文件夹 opens. By default the listed book's folder once a book is
    // listed, else the download folder of the settings.
    void SetFolderToOpen(std::function<std::filesystem::path()> folder);
    // The status line, for what the program has to say outside an activity, such as a
    // settings file it could not use.
    void ShowStatus(const QString& text);

signals:
    // The query or the download is over and the window takes input again.
    void activityFinished();
    // 设置… confirmed new settings; settings() holds them.
    void settingsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunQuery();
    void RunDownload();
    bool RunActivity(std::function<void()> activity);
    // After a query, on the activity's thread: what the book's folder holds of the book now
    // listed, for the list's marks and for 打开下载文件夹.
    void TakeInListedBook(const std::filesystem::path& downloadFolder,
                          const DownloadOptions& options);
    void ActivityEnded(const QString& failure);
    // The session an activity starting now runs in.
    Session CurrentSession() const;
    std::filesystem::path ListedBookFolder() const;
    void SetRange(int first, int end);
    void FitOuterSize();
    void CentreOnScreen();
    QSize OuterSize() const;
    int MenuBarHeight(int width) const;
    void OpenFolder();
    void EditSettings();

    const Site site_;
    const MainWindowHandlers handlers_;
    Settings settings_;
    std::function<std::string(const Settings&)> saveSettings_;
    std::function<std::filesystem::path()> folderToOpen_;
    // The book the list shows, its id and name; none before a query or after one that
    // listed nothing. GUI thread.
    std::optional<Book> listedBook_;

    // Everything below the menu bar, the controls' parent: their places are counted from
    // its corner.
    QWidget* const 中央区域;

    // The controls keep their long-standing names, here and as object names; the status line
    // came later and is named after them. They are declared in the order the window creates
    // them; Tab follows the window from top to bottom instead.
    QLabel* const 标签3;
    QLineEdit* const 编辑框_地址;
    QPushButton* const 按钮2;
    QLabel* const 标签_结束章节;
    QLabel* const 标签_起始章节;
    IntegerLineEdit* const 编辑框_结束章节;
    IntegerLineEdit* const 编辑框_起始章节;
    ChapterListView* const 超级列表框_下载地址;
    QPushButton* const 按钮1;
    ElidedLabel* const 标签_状态;

    ActivityMonitor activity_;
    WindowBookView view_;
    MainMenu* const menu_;
};

}  // namespace vantrel
