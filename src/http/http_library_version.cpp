#include "http/http_library_version.h"

#include <curl/curl.h>

namespace vantrel {

std::string HttpLibraryVersion() {
    // The library loaded at run time, which may be newer than the headers built against.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    std::string version = std::string("libcurl ") + info->version;
    if (info->ssl_version) version += std::string(" (") + info->ssl_version + ")";
    return version;
}

}  // namespace vantrel
