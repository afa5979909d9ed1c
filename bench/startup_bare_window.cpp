// The start-up benchmark's reference: the least a Qt 6 Widgets program does to show a
// window of Vantrel's size with the same menu bar.
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantrel"));
    auto* bar = new QMenuBar(&window);
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("打开下载文件夹"));
    file->addSeparator();
    file->addAction(QStringLiteral("退出"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    bar->addMenu(QStringLiteral("设置(&S)"))
        ->addAction(QStringLiteral("设置…"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    help->addAction(QStringLiteral("使用说明"));
    help->addAction(QStringLiteral("关于 Vantrel"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(new QWidget);
    window.setFixedSize(500, 388 + bar->sizeHint().height());
    window.show();
    return application.exec();
}
