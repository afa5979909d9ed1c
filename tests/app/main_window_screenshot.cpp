// Saves a picture of the main window for the README: a local copy of the site's sample book
// listed, and chapters 203 to 207 picked in the list, which set the range below it:
//   xvfb-run -a -s "-screen 0 1024x768x24" main_window_screenshot docs/main-window.png
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

#include "app/chapter_list_view.h"
#include "app/main_window.h"
#include "app/qt_translation.h"
#include "http/http_library.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"
#include "workflow/globals.h"

namespace {

constexpr int kFirstPicked = 203;
constexpr int kLastPicked = 207;

void PickChapters(vantrel::ChapterListView& list) {
    list.setFocus();
    const auto rowCentre = [&list](int number) {
        const QModelIndex row = list.model()->index(number - 1, 1);
        list.scrollTo(row);
        return list.visualRect(row).center();
    };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(kFirstPicked));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(kLastPicked));
}

}  // namespace

int main(int argc, char** argv) {
    vantrel::InitHttpLibrary();
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: main_window_screenshot <file.png>\n", stderr);
        return 2;
    }
    vantrel::LoadQtChineseTexts();
    vantrel::InitGlobals();
    vantrel::test::FixtureSite site(vantrel::test::SampleBook(220));
    const vantrel::test::TemporaryFolder downloads;
    vantrel::MainWindow window(vantrel::Site{
        .webHost = vantrel::Text(site.webHost()),
        .mediaHost = vantrel::Text(site.mediaHost()),
        .downloadFolder = downloads.path() / vantrel::kDownloadFolderName,
    });
    window.show();
    window.activateWindow();
    // Active, so that the list draws its selection.
    if (!QTest::qWaitForWindowActive(&window)) return 1;
    QSignalSpy listed(&window, &vantrel::MainWindow::activityFinished);
    window.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    if (!listed.wait(10'000)) return 1;
    PickChapters(*window.findChild<vantrel::ChapterListView*>());
    QTest::qWait(100);
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    vantrel::FreeGlobals();
    return saved ? 0 : 1;
}
