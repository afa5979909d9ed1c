#pragma once

#include <system_error>

#include "text/text.h"

namespace vantrel {

// A file system error in Chinese words a user can act on; the system's own English
// (error.message()) is for the detail only.
Text FileErrorText(std::error_code error);

}  // namespace vantrel
