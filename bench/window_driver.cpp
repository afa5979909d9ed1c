/*
 * Drives the real window in the window benchmarks. RunWindowBenchmarks sets up the HTTP library,
 * Qt, the shared globals and the benchmark runner around every run. RunUntil turns a nested event
 * loop and checks a condition on a 1 ms timer, so timers and queued events keep firing while it
 * waits. WindowOnLocalSite owns the fixture site, the download folder and the MainWindow, and acts
 * on the window through queued clicks. ClickAndWait blocks until the window emits
 * activityFinished.
 */
#include "window_driver.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>

#include "app/chapter_list_view.h"
#include "http/http_library.h"
#include "workflow/globals.h"

namespace vantrel::bench {

int RunWindowBenchmarks(int argc, char** argv) {
    InitHttpLibrary();
    // Set only when unset, so a caller can pick another platform; it must come before QApplication
    // reads it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitGlobals();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeGlobals();
    return 0;
}

void RunUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, [&] {
        // done is checked only at ticks, so a condition that has just become true is seen up to
        // about a millisecond late.
        if (done()) loop.quit();
    });
    look.start(1);
    loop.exec();
}

void RunFor(std::chrono::steady_clock::duration duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    // Turns the loop instead of sleeping, so recorders and other timers still fire meanwhile.
    RunUntil([end] { return std::chrono::steady_clock::now() >= end; });
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Checks every 5 ms; only a visible modal QMessageBox is answered.
        if (box && box->isVisible()) box->button(QMessageBox::Ok)->click();
    });
    timer_.start(5);
}

ActivityProgressDialog* ShownProgressDialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<ActivityProgressDialog*>(window);
        if (dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

WindowOnLocalSite::WindowOnLocalSite(test::FixtureBook book) : site_(std::move(book)) {
    window_ = std::make_unique<MainWindow>(Site{.webHost = Text(site_.webHost()),
                                                .mediaHost = Text(site_.mediaHost()),
                                                .downloadFolder = downloads_.path()});
    window_->show();
    RunUntil([this] { return window_->isVisible(); });
}

int WindowOnLocalSite::ListedRows() {
    return Find<ChapterListView>("超级列表框_下载地址").model()->rowCount();
}

bool WindowOnLocalSite::Idle() {
    // Idle means the query button is enabled, no progress dialog shows and no modal widget is
    // active.
    return Find<QPushButton>("按钮1").isEnabled() && !ShownProgressDialog() &&
           !QApplication::activeModalWidget();
}

void WindowOnLocalSite::Click(const char* button) {
    QMetaObject::invokeMethod(&Find<QPushButton>(button), "click", Qt::QueuedConnection);
}

void WindowOnLocalSite::ClickAndWait(const char* button) {
    QEventLoop loop;
    const QMetaObject::Connection over =
        QObject::connect(window_.get(), &MainWindow::activityFinished, &loop, &QEventLoop::quit);
    Click(button);
    loop.exec();
    QObject::disconnect(over);
}

void WindowOnLocalSite::StartQuery(const std::string& address) {
    Find<QLineEdit>("编辑框_地址").setText(QString::fromStdString(address));
    // Unlike ListBook, returns at once without waiting for the query.
    Click("按钮1");
}

void WindowOnLocalSite::ListBook() {
    Find<QLineEdit>("编辑框_地址").setText(QString::fromStdString(site_.CatalogueUrl()));
    ClickAndWait("按钮1");
}

void WindowOnLocalSite::SetRange(int first, int end) {
    Find<QLineEdit>("编辑框_起始章节").setText(QString::number(first));
    Find<QLineEdit>("编辑框_结束章节").setText(QString::number(end));
}

}  // namespace vantrel::bench
