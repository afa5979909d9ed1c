#include "app/message_boxes.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "app/qt_text.h"

namespace vantrel {

namespace {

// The program's texts end their lines with CR LF; a Qt label breaks lines at LF alone.
QString BoxText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QString BoxText(const Text& text) { return BoxText(TextToQString(text)); }

// A closing summary names every chapter that failed, which can be hundreds: the box shows
// the first lines and keeps the whole behind its details button, where it scrolls.
constexpr int kShownLines = 12;

void SetBoxText(QMessageBox& box, const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() <= kShownLines) {
        box.setText(text);
        return;
    }
    const QString more = QStringLiteral("…… 另有 %1 行").arg(lines.size() - kShownLines);
    box.setText(lines.first(kShownLines).join(QLatin1Char('\n')) + QLatin1Char('\n') + more);
    box.setDetailedText(text);
}

void PrepareApplicationModalBox(QMessageBox& box, const QString& text) {
    // Messages come from web pages too; markup in them is shown, not interpreted.
    box.setTextFormat(Qt::PlainText);
    SetBoxText(box, text);
    box.setWindowModality(Qt::ApplicationModal);
}

void ShowApplicationModalBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, QString(), QMessageBox::Ok);
    PrepareApplicationModalBox(box, text);
    box.exec();
}

const QString kInformationCaption = QStringLiteral("信息：");

}  // namespace

void ShowInformationBox(const Text& text) {
    ShowApplicationModalBox(QMessageBox::NoIcon, kInformationCaption, BoxText(text));
}

bool ShowDownloadSummary(const Text& text, const std::filesystem::path& folder, bool offerRetry) {
    QMessageBox box(QMessageBox::NoIcon, kInformationCaption, QString(), QMessageBox::Ok);
    PrepareApplicationModalBox(box, BoxText(text));
    QPushButton* open = box.addButton(QStringLiteral("打开文件夹"), QMessageBox::ActionRole);
    // Any button of the box closes it, after its own work.
    QObject::connect(open, &QPushButton::clicked, [&folder] {
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdU16String(folder.u16string())));
    });
    QPushButton* retry =
        offerRetry ? box.addButton(QStringLiteral("重试失败的章节"), QMessageBox::ActionRole)
                   : nullptr;
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return retry && box.clickedButton() == retry;
}

void ShowFatalErrorBox(std::string_view report) {
    ShowApplicationModalBox(
        QMessageBox::Critical, QStringLiteral("错误"),
        BoxText(QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size()))));
}

}  // namespace vantrel
