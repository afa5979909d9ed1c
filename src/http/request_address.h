#pragma once

#include <curl/curl.h>

#include "http/curl_handles.h"
#include "http/transfer.h"
#include "text/text.h"

namespace vantrel {

// Fills address with where the request goes: the scheme that secure selects, the host and
// port as UrlHost and UrlPort read them, and UrlPath for the path and query. A host curl
// cannot connect to (empty, or holding characters no host name has) gives an error code.
CURLUcode SetRequestAddress(CURLU* address, const Text& url, bool secure);

// The same address in a handle of its own; null when there is none, which a given transfer
// records as a bad address.
CurlUrl RequestAddress(const Text& url, bool secure, Transfer* transfer);

}  // namespace vantrel
