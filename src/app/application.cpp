#include "app/application.h"

#include <QApplication>
#include <QStringList>
#include <QWindow>

#include "app/app_icon.h"
#include "app/fatal_error_presenter.h"
#include "app/main_window.h"
#include "app/qt_translation.h"
#include "base/runtime_error.h"
#include "http/http_library.h"
#include "text/code_page.h"
#include "workflow/downloads_directory.h"
#include "workflow/settings.h"
#include "workflow/site.h"

namespace vantrel {

namespace {

bool IsOnScreen(const QWidget& window) {
    return window.windowHandle() && window.windowHandle()->handle();
}

// Said once, on the status line: a box at every start would nag about a file the user may
// mean to leave as it is until the next 设置….
QString SettingsProblemsText(const std::vector<std::string>& problems) {
    QStringList lines;
    for (const std::string& problem : problems) lines << QString::fromStdString(problem);
    return lines.join(QStringLiteral("；"));
}

}  // namespace

int StartUpRoutine() { return 0; }

int RunApplication(int& argc, char** argv, ExitRoutine exitRoutine) {
    InitHttpLibrary();
    QApplication application(argc, argv);
    // Every window, the boxes included, carries the icon; the desktop file name lets the
    // desktop match the running program to its entry.
    QApplication::setWindowIcon(ApplicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));
    LoadQtChineseTexts();
    const FatalErrorPresenterScope fatalErrorBoxes;
    InitGlobals();
    RegisterExitRoutine(exitRoutine);
    StartUpRoutine();

    // Looked up once: it reads the user's directory list from disk.
    const std::filesystem::path downloads = UserDownloadsDirectory();
    const LoadedSettings loaded = LoadSettings(SettingsFilePath(), downloads);
    MainWindow window(SiteFromEnvironment(downloads));
    window.SetSettings(loaded.settings);
    window.SetSettingsSaver(
        [](const Settings& settings) { return SaveSettings(SettingsFilePath(), settings); });
    if (!loaded.problems.empty()) window.ShowStatus(SettingsProblemsText(loaded.problems));
    window.show();
    if (!IsOnScreen(window)) ReportRuntimeError(std::nullopt, "载入启动窗口失败");

    application.exec();
    return 0;
}

}  // namespace vantrel
