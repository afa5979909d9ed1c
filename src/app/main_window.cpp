#include "app/main_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <limits>
#include <utility>

#include "app/help_boxes.h"
#include "app/qt_text.h"
#include "app/settings_dialog.h"
#include "text/code_page.h"
#include "workflow/book_query.h"
#include "workflow/chapter_download.h"
#include "workflow/globals.h"
#include "workflow/run_options.h"
#include "workflow/saved_chapters.h"

namespace vantrel {

namespace {

// The whole window below the menu bar, frame included: the long-standing 500 x 364 and a
// status line below.
constexpr QSize kOuterSize(500, 388);

template <class Control>
Control* AddControl(QWidget* window, const char* name, QRect geometry) {
    auto* control = new Control(window);
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(geometry);
    return control;
}

void UseBlackOnWhite(QWidget& control) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    control.setPalette(palette);
}

void ConfigureEditBox(QLineEdit& box, const QString& text) {
    box.setMaxLength(std::numeric_limits<int>::max());
    UseBlackOnWhite(box);
    box.setText(text);
    // Show the beginning of a long address, not its end.
    box.setCursorPosition(0);
}

QWidget* ControlArea(QWidget* window) {
    auto* area = new QWidget(window);
    area->setObjectName(QStringLiteral("中央区域"));
    area->setBackgroundRole(QPalette::Button);
    area->setAutoFillBackground(true);
    return area;
}

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// The menu's own messages, about the user's folders and files: text of any script, where
// the workflows' messages are the site's text.
void ShowNotice(QWidget& window, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("信息："), text, QMessageBox::Ok, &window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString InitialCatalogueAddress(const Site& site) {
    return TextToQString(Text("https://") + site.webHost + Text("/yousheng/disp_27417.htm"));
}

}  // namespace

MainWindowHandlers WorkflowHandlers() {
    return MainWindowHandlers{
        .query = [](BookView& view, const Session& session) { OnQueryClicked(view, session); },
        .download =
            [](BookView& view, const Session& session, const DownloadOptions& options) {
                OnDownloadClicked(view, session, options);
            },
    };
}

MainWindow::MainWindow(Site site, MainWindowHandlers handlers)
    : site_(std::move(site)),
      handlers_(std::move(handlers)),
      中央区域(ControlArea(this)),
      标签3(AddControl<QLabel>(中央区域, "标签3", {32, 30, 40, 32})),
      编辑框_地址(AddControl<QLineEdit>(中央区域, "编辑框_地址", {78, 30, 288, 32})),
      按钮2(AddControl<QPushButton>(中央区域, "按钮2", {387, 291, 80, 32})),
      标签_结束章节(AddControl<QLabel>(中央区域, "标签_结束章节", {179, 299, 48, 24})),
      标签_起始章节(AddControl<QLabel>(中央区域, "标签_起始章节", {27, 299, 56, 24})),
      编辑框_结束章节(AddControl<IntegerLineEdit>(中央区域, "编辑框_结束章节", {243, 299, 80, 20})),
      编辑框_起始章节(AddControl<IntegerLineEdit>(中央区域, "编辑框_起始章节", {87, 299, 80, 20})),
      超级列表框_下载地址(
          AddControl<ChapterListView>(中央区域, "超级列表框_下载地址", {24, 77, 456, 200})),
      按钮1(AddControl<QPushButton>(中央区域, "按钮1", {384, 30, 80, 32})),
      标签_状态(AddControl<ElidedLabel>(中央区域, "标签_状态", {24, 329, 456, 20})),
      // Everything but the labels takes input, and none of it may while an activity runs.
      activity_(*this,
                {编辑框_地址, 按钮2, 编辑框_结束章节, 编辑框_起始章节, 超级列表框_下载地址, 按钮1}),
      view_(*编辑框_地址, *编辑框_起始章节, *编辑框_结束章节, 超级列表框_下载地址->chapters(),
            *标签_状态, activity_),
      menu_(new MainMenu(*this)) {
    settings_.downloadFolder = site_.downloadFolder;
    folderToOpen_ = [this] { return ListedBookFolder(); };

    // The menu bar on top, the controls in the rest at their fixed places.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(&menu_->bar());
    layout->addWidget(中央区域);

    setWindowTitle(QStringLiteral("Vantrel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    标签3->setText(QStringLiteral("地址"));
    ConfigureEditBox(*编辑框_地址, InitialCatalogueAddress(site_));
    按钮2->setText(QStringLiteral("下载"));
    标签_结束章节->setText(QStringLiteral("结束章节"));
    标签_起始章节->setText(QStringLiteral("起始章节"));
    ConfigureEditBox(*编辑框_结束章节, QStringLiteral("210"));
    ConfigureEditBox(*编辑框_起始章节, QStringLiteral("200"));
    UseBlackOnWhite(*超级列表框_下载地址);
    按钮1->setText(QStringLiteral("查询"));

    connect(按钮1, &QPushButton::clicked, this, &MainWindow::RunQuery);
    // People type an address and press Return.
    connect(编辑框_地址, &QLineEdit::returnPressed, this, &MainWindow::RunQuery);
    connect(按钮2, &QPushButton::clicked, this, &MainWindow::RunDownload);
    connect(超级列表框_下载地址, &ChapterListView::rangePicked, this, &MainWindow::SetRange);
    connect(&activity_, &ActivityMonitor::finished, this, &MainWindow::ActivityEnded);
    connect(menu_, &MainMenu::openFolderChosen, this, &MainWindow::OpenFolder);
    // As the close button does: a running activity stops first.
    connect(menu_, &MainMenu::quitChosen, this, &QWidget::close);
    connect(menu_, &MainMenu::settingsChosen, this, &MainWindow::EditSettings);
    connect(menu_, &MainMenu::guideChosen, this, [this] { ShowUsageGuide(*this); });
    connect(menu_, &MainMenu::aboutChosen, this, [this] { ShowAboutBox(*this); });

    setTabOrder(编辑框_地址, 按钮1);
    setTabOrder(按钮1, 超级列表框_下载地址);
    setTabOrder(超级列表框_下载地址, 编辑框_起始章节);
    setTabOrder(编辑框_起始章节, 编辑框_结束章节);
    setTabOrder(编辑框_结束章节, 按钮2);

    // The frame is unknown until the window is shown; until then the client area takes the
    // whole outer size.
    setFixedSize(OuterSize());
    CentreOnScreen();
}

MainWindow::~MainWindow() {
    // The activity uses the view and the controls up to its end.
    activity_.Shutdown();
}

void MainWindow::SetSettings(const Settings& settings) { settings_ = settings; }

void MainWindow::SetSettingsSaver(std::function<std::string(const Settings&)> save) {
    saveSettings_ = std::move(save);
}

void MainWindow::SetFolderToOpen(std::function<std::filesystem::path()> folder) {
    folderToOpen_ = std::move(folder);
}

void MainWindow::ShowStatus(const QString& text) {
    标签_状态->setText(text);
    标签_状态->SetDetail(QString());
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager that frames the window after it was shown reports the frame with
    // the move that places it.
    FitOuterSize();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!activity_.running()) {
        QWidget::closeEvent(event);
        return;
    }
    // Closing now would leave the activity running with nothing to show it in; it stops at
    // once, and the window closes when its thread is done.
    activity_.Abandon();
    event->ignore();
}

// The settings are taken as they stand now: 设置… is off while the activity runs, and
// what it confirms afterwards holds from the next activity.
void MainWindow::RunQuery() {
    RunActivity([this, session = CurrentSession(), options = DownloadOptionsFrom(settings_)] {
        handlers_.query(view_, session);
        TakeInListedBook(session.site.downloadFolder, options);
    });
}

void MainWindow::RunDownload() {
    RunActivity([this, session = CurrentSession(), options = DownloadOptionsFrom(settings_)] {
        handlers_.download(view_, session, options);
    });
}

bool MainWindow::RunActivity(std::function<void()> activity) {
    if (!activity_.Run(std::move(activity))) return false;
    menu_->SetActivityRunning(true);
    return true;
}

// The query leaves the book it listed in the shared values; the list's row k - 1 holds
// chapter k. Reading the book's record takes a moment for a long book, so it is read here
// and the marks reach the list in one call.
void MainWindow::TakeInListedBook(const std::filesystem::path& downloadFolder,
                                  const DownloadOptions& options) {
    const int rowCount = view_.ListRowCount();
    std::optional<Book> book;
    SavedFileMarks marks;
    if (rowCount > 0 && !gBookId.empty()) {
        book.emplace();
        book->id = gBookId;
        book->name = gBookName;
        marks = SavedFileMarks(SavedChapterFiles(*book, downloadFolder, options), rowCount);
    }
    activity_.gui().Run([&] {
        listedBook_ = std::move(book);
        超级列表框_下载地址->chapters().SetSavedFiles(std::move(marks));
    });
}

void MainWindow::ActivityEnded(const QString& failure) {
    // Whatever went wrong, the window takes input again and says so.
    if (!failure.isEmpty()) {
        view_.ShowStatusWithDetail(Utf8ToText("发生意外错误，操作已停止"), QStringToText(failure));
    }
    menu_->SetActivityRunning(false);
    const bool retry = view_.TakeRetryRequest();
    emit activityFinished();
    if (activity_.abandoned()) {
        close();
        return;
    }
    // 重试失败的章节: the same two boxes again, once the monitor is done with the last
    // download. The folder's record lets the chapters saved meanwhile be passed over.
    if (retry) QTimer::singleShot(0, this, &MainWindow::RunDownload);
}

Session MainWindow::CurrentSession() const {
    Site site = site_;
    site.downloadFolder = settings_.downloadFolder;
    return Session{.site = std::move(site), .network = NetworkOptionsFrom(settings_)};
}

std::filesystem::path MainWindow::ListedBookFolder() const {
    if (!listedBook_) return settings_.downloadFolder;
    return ChapterFolderFor(*listedBook_, settings_.downloadFolder, DownloadOptionsFrom(settings_));
}

// A pick in the list stands for the chapters to download: from the first picked up to, not
// including, the one after the last.
void MainWindow::SetRange(int first, int end) {
    编辑框_起始章节->setText(QString::number(first));
    编辑框_结束章节->setText(QString::number(end));
}

// The outer size is fixed, so the client area is what the platform's frame leaves of it.
// A platform that reports no frame (no window manager, or one that draws nothing) gives the
// client area the whole outer size.
void MainWindow::FitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize client = OuterSize() - frame;
    if (client == size()) return;
    setFixedSize(client);
    CentreOnScreen();
}

void MainWindow::CentreOnScreen() {
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, OuterSize(),
                             screen()->availableGeometry())
             .topLeft());
}

// The menu bar adds its own height on top of the long-standing size, so that the controls
// keep theirs.
QSize MainWindow::OuterSize() const {
    const int frameWidth = frameGeometry().width() - geometry().width();
    return kOuterSize + QSize(0, MenuBarHeight(kOuterSize.width() - frameWidth));
}

// The height the layout gives the menu bar at that width, found as the layout finds it.
int MainWindow::MenuBarHeight(int width) const {
    const QMenuBar& bar = menu_->bar();
    const int height = bar.heightForWidth(std::max(width, bar.minimumWidth()));
    return height >= 0 ? height : bar.sizeHint().height();
}

void MainWindow::OpenFolder() {
    const std::filesystem::path folder = folderToOpen_();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        ShowNotice(*this, QStringLiteral("这个文件夹还不存在，下载第一章时会建立它：\n") +
                              PathText(folder));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(folder)))) {
        ShowNotice(*this, QStringLiteral("无法打开文件夹：") + PathText(folder));
    }
}

void MainWindow::EditSettings() {
    SettingsDialog dialog(settings_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Kept for this run even when the file cannot take them: the next activity uses them.
    settings_ = dialog.value();
    emit settingsChanged();
    if (!saveSettings_) return;
    if (const std::string problem = saveSettings_(settings_); !problem.empty()) {
        ShowNotice(*this, QStringLiteral("设置只在这次运行中有效，未能保存：") +
                              QString::fromStdString(problem));
    }
}

}  // namespace vantrel
