#include "http/response_head.h"

#include <string_view>

#include "http/header_values.h"

namespace vantrel {
namespace {

// The value of a header of the last response on handle: not of a redirect curl followed,
// an interim 1xx answer or a proxy's tunnel reply. The first one when the header repeats.
std::optional<std::string_view> LastResponseHeader(CURL* handle, const char* name) {
    curl_header* header = nullptr;
    if (curl_easy_header(handle, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) {
        return std::nullopt;
    }
    return std::string_view(header->value);
}

}  // namespace

ResponseHead ReadResponseHead(CURL* handle) {
    ResponseHead head;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &head.status);
    curl_off_t length = -1;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    head.contentLength = length;
    const char* contentType = nullptr;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) head.contentType = contentType;
    if (const auto etag = LastResponseHeader(handle, "ETag")) head.etag = *etag;
    if (const auto modified = LastResponseHeader(handle, "Last-Modified")) {
        head.lastModified = *modified;
    }
    if (head.status == 206) {
        if (const auto range = LastResponseHeader(handle, "Content-Range")) {
            head.rangeStart = ParseRangeStart(*range);
        }
    }
    return head;
}

std::optional<std::chrono::seconds> ReadRetryAfter(CURL* handle) {
    const auto value = LastResponseHeader(handle, "Retry-After");
    if (!value) return std::nullopt;
    return ParseRetryAfter(*value, std::chrono::system_clock::now());
}

}  // namespace vantrel
