#pragma once

#include <QAction>
#include <QMenuBar>
#include <QObject>

namespace vantrel {

// The main window's menu bar: 文件 (打开下载文件夹, 退出), 设置 (设置…), 帮助 (使用说明,
// 关于 Vantrel). It only says which item was chosen; the window does the work.
class MainMenu : public QObject {
    Q_OBJECT

public:
    // The bar belongs to window, which places it.
    explicit MainMenu(QWidget& window);

    QMenuBar& bar() const { return *bar_; }

    // While an activity runs the settings it was started with stay as they are; leaving
    // (退出 stops it, as closing does), reading and opening the folder stay at hand.
    void SetActivityRunning(bool running);

signals:
    void openFolderChosen();
    void quitChosen();
    void settingsChosen();
    void guideChosen();
    void aboutChosen();

private:
    QMenuBar* const bar_;
    QAction* settings_ = nullptr;
};

}  // namespace vantrel
