#pragma once

namespace vantrel {

// Puts Qt's own texts (the buttons of the message boxes, the edit boxes' context menus) in
// Chinese, whatever the locale, since every other text of the window is Chinese. The
// translation comes from the system's Qt; false when it is not installed.
bool LoadQtChineseTexts();

}  // namespace vantrel
