#pragma once

#include <curl/curl.h>

#include <string_view>

#include "http/transfer.h"

namespace vantrel {

// What curl's result and its message say went wrong, in the terms callers tell apart.
TransferError KindOfCurlError(CURLcode code, std::string_view message);

}  // namespace vantrel
