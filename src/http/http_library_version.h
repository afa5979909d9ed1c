#pragma once

#include <string>

namespace vantrel {

// The libcurl the program runs with, as the about box names it: "libcurl 7.88.1 (OpenSSL/3.0.11)".
std::string HttpLibraryVersion();

}  // namespace vantrel
