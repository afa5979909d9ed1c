/*
 * Helpers for the Qt widget tests. EnsureApplication creates the one QApplication the first time
 * it is called and returns at once after that. Before creating it, it sets up the HTTP library and
 * picks the offscreen platform. Message boxes are answered by timers that fire inside each box's
 * own event loop. AnswerNextMessageBox answers a single box, while a MessageBoxAnswerer answers
 * every box for as long as it lives and records each box's texts.
 */
#include "app/widget_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

#include "app/qt_translation.h"
#include "http/http_library.h"

namespace vantrel::test {

void UseOffscreenPlatformUnlessChosen() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void EnsureApplication() {
    if (QApplication::instance()) return;
    InitHttpLibrary();  // as the program does, before the activities' threads
    UseOffscreenPlatformUnlessChosen();
    // QApplication keeps references to argc and argv, so they are static and outlive this call.
    static int argc = 1;
    static char programName[] = "app_tests";
    static char* argv[] = {programName, nullptr};
    new QApplication(argc, argv);  // lives as long as the test program
    // As the program does: the tests read Qt's own texts as the user sees them.
    LoadQtChineseTexts();
}

void AnswerNextMessageBox(std::function<void(QMessageBox&)> inspect) {
    // Runs inside the box's own event loop, which starts once the box is shown.
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box is showing";
            // Fails the test and ends the event loop rather than leave the waiting code with no
            // box to close.
            QCoreApplication::exit();
            return;
        }
        inspect(*box);
        box->button(QMessageBox::Ok)->click();
    });
}

MessageBoxAnswerer::MessageBoxAnswerer() {
    // Polls every 5 ms, and a box that is not visible yet is left for a later tick.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // The texts are recorded before the click, because pressing OK closes the box.
        boxes_.push_back({box->text(), box->detailedText()});
        box->button(QMessageBox::Ok)->click();
    });
    timer_.start();
}

std::vector<QString> MessageBoxAnswerer::texts() const {
    std::vector<QString> texts;
    for (const Answered& box : boxes_) texts.push_back(box.text);
    return texts;
}

void TypeText(QWidget& widget, const QString& text) {
    for (const QChar character : text) {
        // Code units below 0x80 go through key clicks; anything else is committed through an input
        // method event, one QChar at a time.
        if (character.unicode() < 0x80) {
            QTest::keyClicks(&widget, QString(character));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(character));
        QCoreApplication::sendEvent(&widget, &commit);
    }
}

void ClickBox(QAbstractButton& box) {
    // Eight pixels in from the left edge and halfway down, on the box and not the widget's middle.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
}

ActivityProgressDialog* ShownProgressDialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<ActivityProgressDialog*>(window);
        if (dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

}  // namespace vantrel::test
