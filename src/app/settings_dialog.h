#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "workflow/settings.h"

namespace vantrel {

// 设置…: the settings as fields to edit. 确定 checks every field and, when one is wrong,
// shows why beside it and stays open; otherwise the dialog is accepted and value() holds
// the settings as edited. 取消 leaves them as they were.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(const Settings& settings, QWidget* parent = nullptr);

    // The settings the fields held when 确定 accepted them; before that, those given.
    const Settings& value() const { return value_; }

    void accept() override;

private:
    void ChooseFolder();

    Settings value_;

    QLineEdit* const folder_;
    QPushButton* const browse_;
    QLabel* const folderProblem_;
    QCheckBox* const bookFolders_;
    QCheckBox* const numberedNames_;
    QCheckBox* const tags_;
    QLineEdit* const proxy_;
    QLabel* const proxyProblem_;
    QLineEdit* const limitRate_;
    QComboBox* const limitRateUnit_;
    QLabel* const limitRateProblem_;
    QLineEdit* const pause_;
    QLabel* const pauseProblem_;
};

}  // namespace vantrel
