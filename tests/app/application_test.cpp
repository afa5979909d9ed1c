/*
 * Runs the whole application in death-test child processes and matches what it printed to standard
 * error and how it exited. Each case gives RunApplicationWith a hook that Qt calls while the
 * application is being built. The hook queues a zero-delay timer that, once the message loop runs,
 * drives the main window by its object names and prints what it saw. FreeGlobalsAndReport stands
 * in as the exit routine, so the output also tells how many times it ran and whether the patterns
 * were freed. Environment variables point the program at a fixture site and a temporary home.
 */
#include "app/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "app/fatal_error_presenter.h"
#include "app/main_window.h"
#include "app/settings_dialog.h"
#include "app/widget_test_support.h"
#include "base/runtime_error.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"
#include "text/code_page.h"
#include "workflow/settings.h"

namespace vantrel::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The exit routine the runs below register in place of FreeGlobals: it is FreeGlobals,
// telling the test that it ran and what it left.
void FreeGlobalsAndReport() {
    // Counts runs in this process; a line with "run 2" would mean the routine ran twice.
    static int runs = 0;
    FreeGlobals();
    // True only when all four patterns are null after FreeGlobals.
    const bool released =
        !gMediaUrlPattern && !gCategoryPattern && !gBookNamePattern && !gChapterPattern;
    std::fprintf(stderr, "exit routine run %d, patterns released %d\n", ++runs, released);
}

// Null when no main window exists, and each hook then does nothing.
MainWindow* FindMainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* mainWindow = qobject_cast<MainWindow*>(window)) return mainWindow;
    }
    return nullptr;
}

// Called by Qt while the application is being constructed, before any window exists; the
// timer fires once the message loop runs.
void CloseMainWindowOnceRunning() {
    // A zero delay fires on the loop's first pass, after the application has built and shown the
    // window.
    QTimer::singleShot(0, [] {
        MainWindow* window = FindMainWindow();
        if (!window) return;
        const bool patternsReady =
            gMediaUrlPattern && gCategoryPattern && gBookNamePattern && gChapterPattern;
        const QString address =
            window->findChild<QLineEdit*>(QStringLiteral("编辑框_地址"))->text();
        const bool hasIcon = !window->windowIcon().pixmap(48).isNull();
        // A throwaway box whose Ok button text shows which translation Qt loaded; the test expects
        // 确定.
        const QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
        std::fprintf(stderr, "visible %d, patterns ready %d, icon %d, address %s, ok button %s\n",
                     window->isVisible(), patternsReady, hasIcon, address.toStdString().c_str(),
                     box.button(QMessageBox::Ok)->text().toStdString().c_str());
        // Closing the only window ends the message loop, so RunApplication returns and the exit
        // routine runs.
        window->close();
    });
}

// Lists the chapters, starts downloading chapters 1 to 3, and closes the window as soon as
// the first media file is on its way; says what it saw.
void CloseMainWindowMidDownload() {
    QTimer::singleShot(0, [] {
        MainWindow* window = FindMainWindow();
        if (!window) return;
        const auto control = [window](const char* name) {
            return window->findChild<QWidget*>(QString::fromUtf8(name));
        };
        // 按钮1 lists the chapters; the wait returns when that activity finishes, or after 10
        // seconds.
        static_cast<QPushButton*>(control("按钮1"))->click();
        QSignalSpy(window, &MainWindow::activityFinished).wait(10'000);
        static_cast<QLineEdit*>(control("编辑框_起始章节"))->setText("1");
        // The end field is given one past the last chapter, as in the test below, where 1 and 3
        // bring chapters 1 and 2.
        static_cast<QLineEdit*>(control("编辑框_结束章节"))->setText("4");

        // Polled every 5 ms; it lives on this lambda's stack, which stays alive until the download
        // wait below returns.
        QTimer closeWhenUnderWay;
        QObject::connect(&closeWhenUnderWay, &QTimer::timeout, [&] {
            ActivityProgressDialog* dialog = ShownProgressDialog();
            // A bar above zero means the first media bytes have arrived; until then, each tick
            // does nothing.
            if (!dialog || dialog->findChild<QProgressBar*>("bar")->value() <= 0) return;
            closeWhenUnderWay.stop();
            // Records the step shown at the close and whether a modal window would stand in the
            // way of closing.
            std::fprintf(stderr, "closing during: %s, blocked by a modal window %d\n",
                         dialog->findChild<QLabel*>("step")->text().toStdString().c_str(),
                         QApplication::activeModalWidget() != nullptr);
            window->close();
        });
        closeWhenUnderWay.start(5);
        // Made before the download starts, so that every box the download raises is answered and
        // its text kept for printing.
        const MessageBoxAnswerer answerer;
        static_cast<QPushButton*>(control("按钮2"))->click();
        // Returns once the download that the close stopped has ended.
        QSignalSpy(window, &MainWindow::activityFinished).wait(10'000);
        for (const QString& text : answerer.texts()) {
            std::fprintf(stderr, "box: %s\n", text.toStdString().c_str());
        }
        std::fprintf(stderr, "download over, window visible %d\n", window->isVisible());
    });
}

void ReportFatalErrorOnceRunning() {
    QTimer::singleShot(0, [] {
        // Answers the next box and prints its title, whether it is critical, whether it has an
        // owner, and its modality; the test expects 2, Qt::ApplicationModal.
        AnswerNextMessageBox([](QMessageBox& box) {
            std::fprintf(stderr, "box '%s', critical %d, owner %d, modality %d\n%s\n",
                         box.windowTitle().toStdString().c_str(),
                         box.icon() == QMessageBox::Critical, box.parentWidget() != nullptr,
                         box.windowModality(), box.text().toStdString().c_str());
        });
        // With no error code, the text has no code line; compare the report with code 1 further
        // down.
        ReportRuntimeError(std::nullopt, "载入启动窗口失败");
    });
}

// The pre-routine runs while the application object is constructed. argc and argv are static
// because Qt keeps referring to them for the application's whole life.
int RunApplicationWith(void (*onceConstructed)()) {
    UseOffscreenPlatformUnlessChosen();
    qAddPreRoutine(onceConstructed);
    static int argc = 1;
    static char programName[] = "vantrel";
    static char* argv[] = {programName, nullptr};
    // FreeGlobalsAndReport takes the place of the exit routine, so that this run can be observed.
    return RunApplication(argc, argv, FreeGlobalsAndReport);
}

class ApplicationDeathTest : public testing::Test {
protected:
    // Each run needs a process of its own without the other tests' application in it.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Only opens and closes the window, so the web host is a fixed local address; the address field's
// default is built from it.
TEST_F(ApplicationDeathTest, StartAndCloseRunsFreeGlobalsOnce) {
    EXPECT_EXIT(
        {
            setenv("VANTREL_WEB_HOST", "127.0.0.1:9", 1);
            std::exit(RunApplicationWith(CloseMainWindowOnceRunning));
        },
        testing::ExitedWithCode(0),
        // Qt's own texts are Chinese whatever the locale.
        AllOf(HasSubstr("visible 1, patterns ready 1, icon 1, "
                        "address https://127.0.0.1:9/yousheng/disp_27417.htm, ok button 确定\n"),
              HasSubstr("exit routine run 1, patterns released 1\n"),
              Not(HasSubstr("exit routine run 2"))));
}

// Every file below folder, by its path inside it.
std::string FilesIn(const std::filesystem::path& folder) {
    // Directories are skipped and names are joined with spaces, so an empty result means no file,
    // whole or partial, was left behind.
    std::string names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) names += entry.path().lexically_relative(folder).string() + " ";
    }
    return names;
}

// Media is throttled so that the close lands while chapter 1 is still arriving. One media request
// and no files left mean the stop ended the download before chapter 2 and removed the partial
// chapter. The inner block exists because std::exit does not unwind the stack: the folder and the
// site must be destroyed before it.
TEST_F(ApplicationDeathTest, ClosingDuringADownloadStopsItAndEndsNormally) {
    EXPECT_EXIT(
        {
            int exitCode = 0;
            {
                const TemporaryFolder home;
                FixtureSite site(SampleBook(3, 4.0));
                site.ThrottleMedia(16'000);
                setenv("VANTREL_WEB_HOST", site.webHost().c_str(), 1);
                setenv("VANTREL_MEDIA_HOST", site.mediaHost().c_str(), 1);
                // Chapters go to the download directory in here.
                setenv("HOME", home.path().c_str(), 1);
                setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
                exitCode = RunApplicationWith(CloseMainWindowMidDownload);
                std::fprintf(stderr, "media requests %zu, files left: %s\n",
                             site.MediaRequests().size(),
                             FilesIn(home.path() / "Downloads" / "yousheng").c_str());
            }
            std::exit(exitCode);
        },
        testing::ExitedWithCode(0),
        // No box after the close: nobody is there to answer it.
        AllOf(HasSubstr("closing during: 第 1 / 3 章 · 正在下载音频…, "
                        "blocked by a modal window 0\n"
                        "box: 假\n"
                        "download over, window visible 0\n"
                        "media requests 1, files left: \n"),
              HasSubstr("exit routine run 1, patterns released 1\n"),
              Not(HasSubstr("exit routine run 2"))));
}

// Exit code 255 with no "exit routine run" line: a fatal error ends the process without
// FreeGlobals.
TEST_F(ApplicationDeathTest, FatalErrorShowsTheErrorBoxAndSkipsFreeGlobals) {
    EXPECT_EXIT(std::exit(RunApplicationWith(ReportFatalErrorOnceRunning)),
                testing::ExitedWithCode(255),
                AllOf(HasSubstr("box '错误', critical 1, owner 0, modality 2\n"
                                "运行时出错!\n\n错误信息：载入启动窗口失败\n"),
                      Not(HasSubstr("exit routine run"))));
}

// A window whose 查询 ends the program through a fatal error report made on the activity's
// thread, the way a failed allocation does there.
int ReportFatalErrorFromTheActivity() {
    // The presenter scope is what lets a report on the activity's thread be shown on the GUI
    // thread.
    EnsureApplication();
    const FatalErrorPresenterScope presenter;
    // Only 查询 is wired. Its action reports a fatal error from the activity thread, and no network
    // is used.
    MainWindow window(
        Site{.webHost = Text("127.0.0.1:9"), .mediaHost = {}, .downloadFolder = {}},
        {.query = [](BookView&,
                     const Site&) { ReportRuntimeError(std::nullopt, "分配 99 字节内存失败!"); },
         .download = {}});
    window.show();
    // Kept so that the timer can print whether the box was found on this same thread.
    const QThread* gui = QThread::currentThread();
    QTimer lookForTheBox;
    QObject::connect(&lookForTheBox, &QTimer::timeout, [gui] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        std::fprintf(stderr, "box '%s' on the GUI thread %d\n%s\n",
                     box->windowTitle().toStdString().c_str(), QThread::currentThread() == gui,
                     box->text().toStdString().c_str());
        // Clicking Ok lets the report go on to end the process with 255, so the return below is
        // never reached.
        box->button(QMessageBox::Ok)->click();
    });
    lookForTheBox.start(5);
    // Starts the query; its fatal report ends the process during the wait below.
    window.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    QSignalSpy(&window, &MainWindow::activityFinished).wait(10'000);
    return 0;  // not reached
}

TEST_F(ApplicationDeathTest, AFatalErrorOnTheActivityThreadShowsTheBoxOnTheGuiThread) {
    EXPECT_EXIT(std::exit(ReportFatalErrorFromTheActivity()), testing::ExitedWithCode(255),
                HasSubstr("box '错误' on the GUI thread 1\n"
                          "运行时出错!\n\n错误信息：分配 99 字节内存失败!\n"));
}

// A bare std::thread has no window, so the report goes to standard error with CR LF breaks and the
// code line.
TEST_F(ApplicationDeathTest, AFatalErrorOnAThreadWithoutAWindowGoesToStandardError) {
    EXPECT_EXIT(
        {
            EnsureApplication();
            const FatalErrorPresenterScope presenter;
            std::thread([] { ReportRuntimeError(1, "数组成员引用下标超出定义范围"); }).join();
        },
        testing::ExitedWithCode(255),
        HasSubstr("错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围"));
}

// Says what the status line and the screen show once the window is up, and closes it.
void ReportStatusLineOnceRunning() {
    // Prints the status label and whether any modal window is up, then closes the window so that
    // the run exits normally.
    QTimer::singleShot(0, [] {
        MainWindow* window = FindMainWindow();
        if (!window) return;
        std::fprintf(
            stderr, "status: %s\nmodal window %d\n",
            window->findChild<QLabel*>(QStringLiteral("标签_状态"))->text().toStdString().c_str(),
            QApplication::activeModalWidget() != nullptr);
        window->close();
    });
}

// The unclosed array makes the file unreadable as TOML. The status line must name the file and say
// so, with no modal box.
TEST_F(ApplicationDeathTest, ABadSettingsFileIsToldOnceOnTheStatusLine) {
    EXPECT_EXIT(
        {
            const TemporaryFolder home;
            setenv("HOME", home.path().c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
            setenv("VANTREL_WEB_HOST", "127.0.0.1:9", 1);
            std::filesystem::create_directories(home.path() / "config" / "vantrel");
            std::ofstream(home.path() / "config" / "vantrel" / "vantrel.toml")
                << "download_folder = [unclosed\n";
            std::exit(RunApplicationWith(ReportStatusLineOnceRunning));
        },
        testing::ExitedWithCode(0),
        testing::ContainsRegex("status: 设置文件 [^\n]*/config/vantrel/vantrel.toml 不是有效的 "
                               "TOML[^\n]*\nmodal window 0\n"));
}

// Where the test below asks the settings dialog to put the chapters.
std::filesystem::path gChosenFolder;

// Chooses gChosenFolder in 设置…, then lists the book and downloads chapters 1 and 2;
// says what the settings file holds.
void ChooseAFolderThenDownload() {
    QTimer::singleShot(0, [] {
        MainWindow* window = FindMainWindow();
        if (!window) return;
        // Activated and awaited so that the Ctrl+Comma key press below reaches this window.
        window->activateWindow();
        std::fprintf(stderr, "window active %d\n", QTest::qWaitForWindowActive(window));
        // Fires once the dialog's own modal loop is running, while keyClick below is still blocked
        // in it; with no settings dialog active, it does nothing.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("下载文件夹"));
            // Selecting everything first makes the typed path replace the default folder rather
            // than add to it.
            field->selectAll();
            TypeText(*field, QString::fromStdString(gChosenFolder.string()));
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        // Ctrl+Comma opens 设置…; the file is read right after, so the dialog has been accepted and
        // saved by the time this returns.
        QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
        // Resolves under the XDG_CONFIG_HOME that the test set.
        std::ifstream file(SettingsFilePath());
        const std::string saved((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        std::fprintf(stderr, "settings file names the folder %d\n",
                     saved.find(gChosenFolder.string()) != std::string::npos);

        const auto control = [window](const char* name) {
            return window->findChild<QWidget*>(QString::fromUtf8(name));
        };
        static_cast<QPushButton*>(control("按钮1"))->click();
        QSignalSpy(window, &MainWindow::activityFinished).wait(10'000);
        static_cast<QLineEdit*>(control("编辑框_起始章节"))->setText("1");
        // Start 1 and end 3 give chapters 1 and 2.
        static_cast<QLineEdit*>(control("编辑框_结束章节"))->setText("3");
        // Answers any box the download ends with, so that nothing waits for a person.
        const MessageBoxAnswerer answerer;
        static_cast<QPushButton*>(control("按钮2"))->click();
        QSignalSpy(window, &MainWindow::activityFinished).wait(10'000);
        window->close();
    });
}

// Every MP3 file below folder, by its path inside it.
std::string Mp3FilesBelow(const std::filesystem::path& folder) {
    // A set sorts the names, so the printed order does not depend on directory order.
    std::set<std::string> names;
    std::error_code error;
    // The error_code form gives an empty text for a folder that was never made, instead of
    // throwing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() == ".mp3") {
            names.insert(entry.path().lexically_relative(folder).string());
        }
    }
    std::string text;
    for (const std::string& name : names) text += name + " ";
    return text;
}

// The chapters must land in the chosen folder, inside the book's own folder, and nothing may reach
// the default Downloads folder.
TEST_F(ApplicationDeathTest, TheFolderChosenInTheSettingsIsSavedAndTakesTheNextDownload) {
    EXPECT_EXIT(
        {
            int exitCode = 0;
            {
                const TemporaryFolder home;
                FixtureSite site(SampleBook(3));
                setenv("VANTREL_WEB_HOST", site.webHost().c_str(), 1);
                setenv("VANTREL_MEDIA_HOST", site.mediaHost().c_str(), 1);
                setenv("HOME", home.path().c_str(), 1);
                setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
                gChosenFolder = home.path() / "有声书";
                exitCode = RunApplicationWith(ChooseAFolderThenDownload);
                std::fprintf(stderr, "chosen folder: %s\ndefault folder: %s\n",
                             Mp3FilesBelow(gChosenFolder).c_str(),
                             Mp3FilesBelow(home.path() / "Downloads").c_str());
            }
            std::exit(exitCode);
        },
        testing::ExitedWithCode(0),
        // The book's chapters go to a folder of its own there.
        AllOf(HasSubstr("window active 1\n"), HasSubstr("settings file names the folder 1\n"),
              HasSubstr("chosen folder: 三国演义/第1集.mp3 三国演义/第2集.mp3 \n"
                        "default folder: \n")));
}

void SayFirst() { std::fputs("first\n", stderr); }
void SaySecond() { std::fputs("second\n", stderr); }

// SayFirst is registered twice but printed once, and the anchored pattern allows no other output.
// A duplicate registration keeps only its first place in the order.
TEST_F(ApplicationDeathTest, ExitRoutinesRunOnceEachInTheOrderRegistered) {
    EXPECT_EXIT(
        {
            RegisterExitRoutine(SayFirst);
            RegisterExitRoutine(SaySecond);
            RegisterExitRoutine(SayFirst);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^first\nsecond\n$");
}

}  // namespace
}  // namespace vantrel::test
