/*
 * Builds the usage guide and the about text, and shows each in a modal box over the given window.
 * The guide is plain text. The about text is rich text, so the library version strings and the
 * homepage are HTML-escaped before they go in. The about text lists the program version, the Qt
 * version, both library versions and the homepage.
 */
#include "app/help_boxes.h"

#include <QMessageBox>
#include <QtGlobal>

#include "http/http_library_version.h"
#include "text/regex_library_version.h"
#include "vantrel_version.h"

namespace vantrel {

namespace {

void ShowBox(QWidget& window, const QString& caption, const QString& text, Qt::TextFormat format) {
    // Parented to window, so the box opens over it and blocks it until exec returns.
    QMessageBox box(QMessageBox::NoIcon, caption, QString(), QMessageBox::Ok, &window);
    box.setTextFormat(format);
    box.setText(text);
    // Lets the user select the text and follow the homepage link in the about box.
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.exec();
}

}  // namespace

QString UsageGuideText() {
    return QStringLiteral(
        "1. 在网站上打开一本有声书的目录页，把它的网址粘贴到“地址”框里，按“查询”（或回车），"
        "书的章节就列在下面。\n"
        "2. 选好章节：在列表里点一章，或按住 Shift 点选一段；也可以直接填写“起始章节”和"
        "“结束章节”。下载从起始章节开始，到结束章节之前为止。\n"
        "3. 按“下载”。进度窗口显示正在下载哪一章；按“取消”随时停止。\n\n"
        "章节存为 MP3 文件，放在下载文件夹里；勾选了“每本书存入自己的文件夹”时，每本书"
        "另有一个以书名命名的文件夹。下载文件夹在“设置”▸“设置…”里更改，"
        "“文件”▸“打开下载文件夹”可以直接打开它。");
}

void ShowUsageGuide(QWidget& window) {
    ShowBox(window, QStringLiteral("使用说明"), UsageGuideText(), Qt::PlainText);
}

QString AboutText() {
    QString text = QStringLiteral("<p><b>Vantrel %1</b></p><p>有声书章节下载工具</p>")
                       .arg(QString::fromUtf8(kVersion));
    text += QStringLiteral("<p>Qt %1<br>%2<br>%3</p>")
                .arg(QString::fromUtf8(qVersion()),
                     QString::fromStdString(HttpLibraryVersion()).toHtmlEscaped(),
                     QString::fromStdString(RegexLibraryVersion()).toHtmlEscaped());
    // When kHomepage is empty, the whole link paragraph is left out.
    if (const QString homepage = QString::fromUtf8(kHomepage); !homepage.isEmpty()) {
        text += QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(homepage.toHtmlEscaped());
    }
    return text;
}

void ShowAboutBox(QWidget& window) {
    ShowBox(window, QStringLiteral("关于 Vantrel"), AboutText(), Qt::RichText);
}

}  // namespace vantrel
