#pragma once

#include <filesystem>
#include <string_view>

#include "text/text.h"

namespace vantrel {

// The boxes have no owner window yet block every window of the program until the user
// closes them, and return only then. GUI thread only.

// The workflows' messages: caption "信息：", no icon, one OK button.
void ShowInformationBox(const Text& text);

// The download's closing message, like the workflows' others, with a second button
// 打开文件夹 that opens folder in the desktop's file manager and closes the box, and with
// offerRetry a third, 重试失败的章节. Returns whether the user chose that one.
bool ShowDownloadSummary(const Text& text, const std::filesystem::path& folder,
                         bool offerRetry = false);

// The presenter for ReportRuntimeError once the application exists: caption "错误" and
// the error icon. The report is UTF-8.
void ShowFatalErrorBox(std::string_view report);

}  // namespace vantrel
