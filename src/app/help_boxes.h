#pragma once

#include <QString>
#include <QWidget>

namespace vantrel {

// 帮助 ▸ 使用说明: how a book is fetched, in a few steps.
QString UsageGuideText();
void ShowUsageGuide(QWidget& window);

// 帮助 ▸ 关于 Vantrel: the version vantrel-cli --version prints, the libraries the program
// runs with (Qt, libcurl, PCRE2) and the project's address.
QString AboutText();
void ShowAboutBox(QWidget& window);

}  // namespace vantrel
