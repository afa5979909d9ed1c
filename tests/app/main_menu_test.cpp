// The main window's menu bar, driven as a person does: Alt+letter and shortcuts on the
// keyboard, clicks on the bar and on the items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <atomic>

#include "app/main_window_fixture.h"
#include "app/settings_dialog.h"
#include "support/temporary_folder.h"
#include "vantrel_version.h"

namespace vantrel::test {
namespace {

// Receives the addresses QDesktopServices would hand to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // Registers this object with QDesktopServices as the handler for the scheme, so that opening a
    // URL of that scheme calls the slot named "Open" here and no desktop program is started. The
    // slot is looked up by its name, which is why the class needs Q_OBJECT and the moc include at
    // the end of the file.
    explicit UrlCatcher(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "Open");
    }
    // Unregisters the handler, so an open in a later test cannot reach a destroyed catcher. The
    // catcher must therefore outlive the click that opens the folder.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }

    // Every URL handed over, in order of arrival. The tests expect exactly one entry per click on
    // 打开下载文件夹.
    QList<QUrl> opened;

public slots:
    // Must keep this name and the QUrl parameter, because setUrlHandler finds the slot by its
    // name.
    void Open(const QUrl& url) { opened.push_back(url); }

private:
    QString scheme_;
};

class MainMenuTest : public MainWindowTest {
protected:
    QMenuBar& Bar() { return Find<QMenuBar>("菜单栏"); }
    QMenu& Menu(const char* name) { return Find<QMenu>(name); }

    // Throws instead of returning a null reference, so a missing item fails the test with the
    // item's name rather than crashing it.
    QAction& Item(const char* name) {
        auto* action = window_->findChild<QAction*>(QString::fromUtf8(name));
        if (!action) throw std::runtime_error(std::string("no menu item ") + name);
        return *action;
    }

    // Opens the menu with a click on its title in the bar, then clicks the item; arm sets
    // up what answers the window the item opens, once the menu's own showing is over.
    void ClickItem(const char* menu, const char* item, const std::function<void()>& arm = {}) {
        // The click goes to the centre of the menu's title in the bar. The popup has to be exposed
        // before its item geometry can be clicked. On failure, ASSERT_TRUE leaves this helper at
        // once, so the item is never clicked.
        QMenu& popup = Menu(menu);
        QTest::mouseClick(&Bar(), Qt::LeftButton, {},
                          Bar().actionGeometry(popup.menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup)) << menu << " did not open";
        // Arming happens after the popup is up, so a zero-delay timer set by arm fires in the
        // modal window's loop, not while the menu is opening. Arming still has to come before the
        // item click, because that click only returns once the modal window has ended.
        if (arm) arm();
        QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(&Item(item)).center());
    }

    // Runs inspect on the modal window that shows next, inside its own event loop.
    template <class Window>
    static void OnNextModal(std::function<void(Window&)> inspect) {
        // A zero-delay timer fires inside the nested loop of the next modal window, because the
        // click or key that opens the window blocks in that window's exec until it ends.
        QTimer::singleShot(0, [inspect = std::move(inspect)] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no " << Window::staticMetaObject.className() << " is showing";
                // Closes whatever other modal window is showing, so a wrong window fails the test
                // instead of blocking it forever.
                if (QWidget* other = QApplication::activeModalWidget()) other->close();
                return;
            }
            // inspect has to end the window itself, by accepting, rejecting or pressing a button;
            // otherwise the triggering click never returns.
            inspect(*window);
        });
    }
};

TEST_F(MainMenuTest, HasTheThreeMenusWithTheirItemsAndShortcuts) {
    QStringList titles;
    for (const QAction* action : Bar().actions()) titles << action->text();
    // The &F, &S and &H markers give each title its Alt+letter key, which a later test relies on.
    EXPECT_EQ(titles, QStringList({"文件(&F)", "设置(&S)", "帮助(&H)"}));

    const auto texts = [](const QMenu& menu) {
        QStringList items;
        for (const QAction* action : menu.actions()) {
            // Separators are skipped because they carry no text of their own.
            if (!action->isSeparator()) items << action->text();
        }
        return items;
    };
    EXPECT_EQ(texts(Menu("菜单_文件")), QStringList({"打开下载文件夹", "退出"}));
    EXPECT_EQ(texts(Menu("菜单_设置")), QStringList({"设置…"}));
    EXPECT_EQ(texts(Menu("菜单_帮助")), QStringList({"使用说明", "关于 Vantrel"}));
    EXPECT_EQ(Item("退出").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(Item("设置").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
}

TEST_F(MainMenuTest, AboutNamesTheVersionAndTheLibrariesInUse) {
    QString text;
    ClickItem("菜单_帮助", "关于",
              [&text] { AnswerNextMessageBox([&text](QMessageBox& box) { text = box.text(); }); });
    // The dialog has to name the version this program was built with and the Qt version that is
    // running, as qVersion reports it.
    EXPECT_TRUE(text.contains(QString("Vantrel ") + kVersion)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("Qt ") + qVersion())) << text.toStdString();
    EXPECT_TRUE(text.contains("libcurl ")) << text.toStdString();
    EXPECT_TRUE(text.contains("PCRE2 ")) << text.toStdString();
}

TEST_F(MainMenuTest, UsageGuideSaysHowABookIsFetchedAndWhereItGoes) {
    QString text;
    ClickItem("菜单_帮助", "使用说明",
              [&text] { AnswerNextMessageBox([&text](QMessageBox& box) { text = box.text(); }); });
    for (const char* step : {"地址", "查询", "下载", "下载文件夹"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(step))) << step;
    }
}

TEST_F(MainMenuTest, AltSOpensTheSettingsMenuAndReturnTheDialog) {
    // Alt+S reaches the settings menu through the &S marker in its title.
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);
    QMenu& menu = Menu("菜单_设置");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // The first item has to be the active one, or the Return key below would trigger nothing.
    EXPECT_EQ(menu.activeAction(), &Item("设置")) << "the keyboard did not pick the first item";
    bool shown = false;
    OnNextModal<SettingsDialog>([&shown](SettingsDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    QTest::keyClick(&menu, Qt::Key_Return);
    // shown is only true if the dialog came up before keyClick returned, since the dialog's exec
    // runs inside that call.
    EXPECT_TRUE(shown);
}

TEST_F(MainMenuTest, SettingsConfirmedReachTheWindowAndItsSaver) {
    const TemporaryFolder folder;
    std::vector<Settings> saved;
    // The saver records every Settings value it is given, so the test can check both how many
    // saves happened and what each one held.
    window_->SetSettingsSaver([&saved](const Settings& settings) {
        saved.push_back(settings);
        return std::string();
    });
    OnNextModal<SettingsDialog>([&folder](SettingsDialog& dialog) {
        auto& field = *dialog.findChild<QLineEdit*>("下载文件夹");
        field.selectAll();
        // selectAll makes the typed path replace the old folder instead of being appended to it.
        QTest::keyClicks(&field, QString::fromStdString(folder.path().string()));
        auto& rate = *dialog.findChild<QLineEdit*>("限速");
        QTest::keyClicks(&rate, "1.5");
        ClickBox(*dialog.findChild<QCheckBox*>("写入标签"));
        auto& buttons = *dialog.findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons.button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QSignalSpy changed(window_.get(), &MainWindow::settingsChanged);
    // Ctrl+Comma is the shortcut of 设置, so the dialog opens without going through the menu.
    QTest::keyClick(window_.get(), Qt::Key_Comma, Qt::ControlModifier);

    ASSERT_EQ(changed.size(), 1);
    Settings expected;
    expected.downloadFolder = folder.path();
    expected.tags = true;
    // The 1.5 typed into 限速 arrives as 1.5 × 1024 = 1536.
    expected.limitRate = 1536;
    EXPECT_EQ(window_->settings(), expected);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], expected);
}

TEST_F(MainMenuTest, ASaveThatFailsIsToldAndTheSettingsStillHoldForThisRun) {
    window_->SetSettingsSaver([](const Settings&) { return std::string("磁盘已满"); });
    OnNextModal<SettingsDialog>([](SettingsDialog& dialog) {
        ClickBox(*dialog.findChild<QCheckBox*>("文件名前加章节序号"));
        // The message box about the save shows once the dialog has gone.
        AnswerNextMessageBox([](QMessageBox& box) {
            EXPECT_TRUE(box.text().contains("磁盘已满")) << box.text().toStdString();
        });
        // The message box answerer is armed before OK is pressed, because the box about the failed
        // save shows inside this same click, once the dialog has gone.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::keyClick(window_.get(), Qt::Key_Comma, Qt::ControlModifier);
    // Even though the save failed, the new setting is in force for the rest of this run.
    EXPECT_TRUE(window_->settings().numberedNames);
}

TEST_F(MainMenuTest, CancelChangesNothing) {
    const Settings before = window_->settings();
    int saves = 0;
    window_->SetSettingsSaver([&saves](const Settings&) {
        ++saves;
        return std::string();
    });
    OnNextModal<SettingsDialog>([](SettingsDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QCheckBox*>("每本书存入自己的文件夹"), Qt::LeftButton);
        QTest::keyClicks(dialog.findChild<QLineEdit*>("章节间隔"), "5");
        // Escape rejects the dialog, so neither the checkbox change nor the typed interval may
        // survive.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(window_.get(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(window_->settings(), before);
    EXPECT_EQ(saves, 0);
}

TEST_F(MainMenuTest, SettingsAreOffWhileAnActivityRunsAndTheRestStaysAtHand) {
    // A query that waits until the test lets it end.
    std::atomic<bool> release = false;
    // Replaces the fixture's window with one whose query spins until release is set, so the menu
    // can be checked while an activity is running.
    window_ =
        std::make_unique<MainWindow>(Site{.webHost = Text("127.0.0.1:8080"),
                                          .mediaHost = Text("127.0.0.1:8081"),
                                          .downloadFolder = "/nonexistent"},
                                     MainWindowHandlers{.query =
                                                            [&release](BookView&, const Site&) {
                                                                while (!release) QThread::msleep(1);
                                                            },
                                                        .download = {}});
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QSignalSpy finished(window_.get(), &MainWindow::activityFinished);
    QTest::mouseClick(&Find("按钮1"), Qt::LeftButton);

    // Only 设置 is switched off during the activity; the four other items stay usable.
    EXPECT_FALSE(Item("设置").isEnabled());
    for (const char* item : {"打开下载文件夹", "退出", "使用说明", "关于"}) {
        EXPECT_TRUE(Item(item).isEnabled()) << item;
    }
    // Setting release lets the query return, which produces the activityFinished signal that
    // finished waits for.
    release = true;
    ASSERT_TRUE(finished.wait(10'000));
    EXPECT_TRUE(Item("设置").isEnabled());
}

TEST_F(MainMenuTest, QuitStopsARunningActivityAsClosingDoes) {
    std::atomic<bool> stopped = false;
    // The query keeps reporting empty progress until ShowProgress returns false; stopped records
    // that it left the loop that way.
    window_ = std::make_unique<MainWindow>(
        Site{.webHost = Text("127.0.0.1:8080"),
             .mediaHost = Text("127.0.0.1:8081"),
             .downloadFolder = "/nonexistent"},
        MainWindowHandlers{.query =
                               [&stopped](BookView& view, const Site&) {
                                   // Reports until the stop is asked for.
                                   while (view.ShowProgress({})) QThread::msleep(1);
                                   stopped = true;
                               },
                           .download = {}});
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QSignalSpy finished(window_.get(), &MainWindow::activityFinished);
    QTest::mouseClick(&Find("按钮1"), Qt::LeftButton);
    // Ctrl+Q triggers 退出, which has to stop the activity before the window can go away.
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(finished.wait(10'000));
    EXPECT_TRUE(stopped);
    // The window may only hide after the activity has ended, hence the wait with qWaitFor instead
    // of an immediate check.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 5'000))
        << "退出 left the window open";
}

TEST_F(MainMenuTest, OpenFolderOpensTheFolderTheWindowNames) {
    const TemporaryFolder folder;
    const UrlCatcher catcher("file");
    // SetFolderToOpen replaces where the folder comes from; the next test covers the default
    // source, which is the settings' download folder.
    window_->SetFolderToOpen([&folder] { return folder.path(); });
    ClickItem("菜单_文件", "打开下载文件夹");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0],
              QUrl::fromLocalFile(QString::fromStdString(folder.path().string())));
}

TEST_F(MainMenuTest, OpenFolderByDefaultOpensTheDownloadFolderOfTheSettings) {
    const TemporaryFolder folder;
    const UrlCatcher catcher("file");
    Settings settings = window_->settings();
    settings.downloadFolder = folder.path();
    window_->SetSettings(settings);
    ClickItem("菜单_文件", "打开下载文件夹");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), QString::fromStdString(folder.path().string()));
}

TEST_F(MainMenuTest, AFolderNotYetMadeIsToldNotOpened) {
    const UrlCatcher catcher("file");
    // The folder does not exist, so the item shows a message naming the path and hands no URL to
    // the desktop.
    window_->SetFolderToOpen([] { return std::filesystem::path("/nonexistent/yousheng"); });
    QString text;
    ClickItem("菜单_文件", "打开下载文件夹",
              [&text] { AnswerNextMessageBox([&text](QMessageBox& box) { text = box.text(); }); });
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(text.contains("/nonexistent/yousheng")) << text.toStdString();
}

}  // namespace
}  // namespace vantrel::test

#include "main_menu_test.moc"
