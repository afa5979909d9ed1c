/*
 * Builds the window's menu bar with the 文件, 设置 and 帮助 menus. Each item's triggered signal is
 * connected to a MainMenu signal, and the work is left to whoever listens. Menus and items get
 * object names besides their visible titles, so they can be looked up by name. Only the settings
 * action is kept, so that SetActivityRunning can switch it off and on. The other items stay
 * enabled throughout.
 */
#include "app/main_menu.h"

#include <QKeySequence>
#include <QMenu>

namespace vantrel {

namespace {

QAction* AddItem(QMenu& menu, const char* name, const QString& text, MainMenu& receiver,
                 void (MainMenu::*chosen)(), const QKeySequence& shortcut = {}) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromUtf8(name));
    // With the default empty sequence, the item has no shortcut.
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, &receiver, chosen);
    return action;
}

QMenu& AddMenu(QMenuBar& bar, const char* name, const QString& title) {
    QMenu* menu = bar.addMenu(title);
    menu->setObjectName(QString::fromUtf8(name));
    return *menu;
}

}  // namespace

// The menu object and the bar are both children of window, so they go when the window does.
MainMenu::MainMenu(QWidget& window) : QObject(&window), bar_(new QMenuBar(&window)) {
    bar_->setObjectName(QStringLiteral("菜单栏"));
    // The menus are the window's own on every desktop, never moved to a global bar.
    bar_->setNativeMenuBar(false);

    QMenu& file = AddMenu(*bar_, "菜单_文件", QStringLiteral("文件(&F)"));
    AddItem(file, "打开下载文件夹", QStringLiteral("打开下载文件夹"), *this,
            &MainMenu::openFolderChosen);
    file.addSeparator();
    AddItem(file, "退出", QStringLiteral("退出"), *this, &MainMenu::quitChosen,
            QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu& settings = AddMenu(*bar_, "菜单_设置", QStringLiteral("设置(&S)"));
    settings_ = AddItem(settings, "设置", QStringLiteral("设置…"), *this, &MainMenu::settingsChosen,
                        QKeySequence(Qt::CTRL | Qt::Key_Comma));

    QMenu& help = AddMenu(*bar_, "菜单_帮助", QStringLiteral("帮助(&H)"));
    AddItem(help, "使用说明", QStringLiteral("使用说明"), *this, &MainMenu::guideChosen);
    AddItem(help, "关于", QStringLiteral("关于 Vantrel"), *this, &MainMenu::aboutChosen);
}

void MainMenu::SetActivityRunning(bool running) { settings_->setEnabled(!running); }

}  // namespace vantrel
