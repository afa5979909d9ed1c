/*
 * Builds the settings dialog from a Settings value, each text field paired with a red label that
 * stays hidden until 确定 finds something wrong with it. Field texts are written and read back
 * through the settings field functions, so the dialog does no parsing of its own. accept reads all
 * four text fields, marks each one's problem, and only when none remains copies every field into
 * value_ and closes; otherwise value_ keeps what it held.
 */
#include "app/settings_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/settings_fields.h"

namespace vantrel {

namespace {

// Gives the control an object name and hands it back, so each member can be built, named and
// stored in one initializer.
template <class Control>
Control* Named(const char* name, Control* control) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// A hidden red label for a field's reason; ShowProblem shows it only while there is a reason.
QLabel* ProblemLabel(const char* name) {
    auto* label = Named(name, new QLabel);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->hide();
    return label;
}

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// Shows problem beside its field, or hides the label when there is none; true when the
// field is fine.
bool ShowProblem(QLabel& label, const QString& problem) {
    label.setText(problem);
    label.setVisible(!problem.isEmpty());
    return problem.isEmpty();
}

}  // namespace

// The controls are made without a parent; they become the dialog's children once the layout set on
// the dialog below takes them in.
SettingsDialog::SettingsDialog(const Settings& settings, QWidget* parent)
    : QDialog(parent),
      value_(settings),
      folder_(Named("下载文件夹", new QLineEdit(PathText(settings.downloadFolder)))),
      browse_(Named("浏览", new QPushButton(QStringLiteral("浏览…")))),
      folderProblem_(ProblemLabel("下载文件夹_问题")),
      bookFolders_(
          Named("每本书存入自己的文件夹", new QCheckBox(QStringLiteral("每本书存入自己的文件夹")))),
      numberedNames_(
          Named("文件名前加章节序号", new QCheckBox(QStringLiteral("文件名前加章节序号")))),
      tags_(Named("写入标签",
                  new QCheckBox(QStringLiteral("写入标签（章节名、书名、曲目号、分类）")))),
      proxy_(Named("代理服务器", new QLineEdit(ProxyFieldText(settings.proxy)))),
      proxyProblem_(ProblemLabel("代理服务器_问题")),
      limitRate_(Named("限速", new QLineEdit)),
      limitRateUnit_(Named("限速单位", new QComboBox)),
      limitRateProblem_(ProblemLabel("限速_问题")),
      pause_(Named("章节间隔", new QLineEdit(PauseFieldText(settings.pauseBetweenChapters)))),
      pauseProblem_(ProblemLabel("章节间隔_问题")) {
    setWindowTitle(QStringLiteral("设置"));

    bookFolders_->setChecked(settings.bookFolders);
    numberedNames_->setChecked(settings.numberedNames);
    tags_->setChecked(settings.tags);

    proxy_->setPlaceholderText(QStringLiteral("沿用环境变量的设置"));
    proxy_->setToolTip(
        QStringLiteral("留空：沿用环境变量 http_proxy、https_proxy、all_proxy 的设置；\n"
                       "填“无”：不用代理，不论环境变量怎样设置；\n"
                       "或填代理服务器的网址，如 http://127.0.0.1:8080、"
                       "socks5h://127.0.0.1:1080"));

    // The limit is split into number and unit: 2097152 bytes per second shows as 2 with MB/s, 1536
    // as 1.5 with KB/s, 0 as an empty field.
    const RateFieldText rate = LimitRateFieldText(settings.limitRate);
    limitRate_->setText(rate.number);
    limitRate_->setPlaceholderText(QStringLiteral("不限速"));
    limitRate_->setToolTip(QStringLiteral("每个音频文件的下载速度上限；留空或 0：不限速"));
    limitRateUnit_->addItem(QStringLiteral("KB/s"));
    limitRateUnit_->addItem(QStringLiteral("MB/s"));
    // Index 1 is MB/s; accept reads the unit back by the same index.
    limitRateUnit_->setCurrentIndex(rate.unit == RateUnit::kMegabytes ? 1 : 0);
    pause_->setToolTip(QStringLiteral("下完一章后等多久再下一章；0：不等"));

    auto* grid = new QGridLayout;
    // Column 0 holds the caption, 1 the field, 2 the reason label that appears only on a problem.
    auto addRow = [grid](int row, const QString& label, QLayout* field, QLabel* problem) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addLayout(field, row, 1);
        grid->addWidget(problem, row, 2);
    };
    // Only the first widget stretches: std::exchange passes stretchFirst to it and 0 to every
    // later one.
    auto row = [](std::initializer_list<QWidget*> widgets, int stretchFirst = 1) {
        auto* layout = new QHBoxLayout;
        for (QWidget* widget : widgets) layout->addWidget(widget, std::exchange(stretchFirst, 0));
        return layout;
    };
    addRow(0, QStringLiteral("下载文件夹"), row({folder_, browse_}), folderProblem_);
    auto* boxes = new QVBoxLayout;
    for (QCheckBox* box : {bookFolders_, numberedNames_, tags_}) boxes->addWidget(box);
    // The check boxes sit in the field column under the folder, with no caption and no reason
    // label.
    grid->addLayout(boxes, 1, 1);
    addRow(2, QStringLiteral("代理服务器"), row({proxy_}), proxyProblem_);
    addRow(3, QStringLiteral("限速"), row({limitRate_, limitRateUnit_}), limitRateProblem_);
    addRow(4, QStringLiteral("章节间隔（秒）"), row({pause_}), pauseProblem_);
    grid->setColumnMinimumWidth(1, 320);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // accept is the override below, so 确定 runs the checks before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    connect(browse_, &QPushButton::clicked, this, &SettingsDialog::ChooseFolder);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons);
    // Each reason appears beside its field; the dialog grows to show it, never shrinks.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

void SettingsDialog::accept() {
    const auto folder = ReadFolderField(folder_->text());
    const auto proxy = ReadProxyField(proxy_->text());
    // The unit follows the combo box's index as set in the constructor: 1 for MB/s, anything else
    // KB/s.
    const auto rate = ReadLimitRateField(limitRate_->text(), limitRateUnit_->currentIndex() == 1
                                                                 ? RateUnit::kMegabytes
                                                                 : RateUnit::kKilobytes);
    const auto pause = ReadPauseField(pause_->text());
    // Every field says what is wrong with it at once, not one per press of 确定.
    bool fine = ShowProblem(*folderProblem_, folder.problem);
    // ShowProblem comes first in each line so that && cannot skip it once an earlier field has
    // failed.
    fine = ShowProblem(*proxyProblem_, proxy.problem) && fine;
    fine = ShowProblem(*limitRateProblem_, rate.problem) && fine;
    fine = ShowProblem(*pauseProblem_, pause.problem) && fine;
    if (!fine) return;

    // Reached only when all four readings are fine, so value_ never holds half an edit.
    value_.downloadFolder = folder.value;
    value_.bookFolders = bookFolders_->isChecked();
    value_.numberedNames = numberedNames_->isChecked();
    value_.tags = tags_->isChecked();
    value_.proxy = proxy.value;
    value_.limitRate = rate.value;
    value_.pauseBetweenChapters = pause.value;
    QDialog::accept();
}

void SettingsDialog::ChooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("选择下载文件夹"), folder_->text(), QFileDialog::ShowDirsOnly);
    // An empty answer means the folder dialog was cancelled; the field keeps its text.
    if (!chosen.isEmpty()) folder_->setText(chosen);
}

}  // namespace vantrel
