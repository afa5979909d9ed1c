#include "app/application.h"

#include <QApplication>
#include <QWindow>

#include "app/app_icon.h"
#include "app/fatal_error_presenter.h"
#include "app/main_window.h"
#include "app/qt_translation.h"
#include "base/runtime_error.h"
#include "http/http_library.h"
#include "text/code_page.h"
#include "workflow/downloads_directory.h"
#include "workflow/site.h"

namespace vantrel {

namespace {

bool IsOnScreen(const QWidget& window) {
    return window.windowHandle() && window.windowHandle()->handle();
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

    MainWindow window(SiteFromEnvironment(UserDownloadsDirectory()));
    window.show();
    if (!IsOnScreen(window)) ReportRuntimeError(std::nullopt, "载入启动窗口失败");

    application.exec();
    return 0;
}

}  // namespace vantrel
