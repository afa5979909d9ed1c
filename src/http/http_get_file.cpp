#include "http/http_get_file.h"

#include <curl/curl.h>

#include <optional>
#include <string>

#include "http/curl_handles.h"
#include "http/curl_transfer.h"
#include "http/http_session.h"
#include "http/request_address.h"
#include "text/text_case.h"
#include "text/text_slice.h"

namespace vantrel {
namespace {

constexpr const char* kFileAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// Media files are large: reads four times curl's default make fewer, bigger writes to the
// sink. Much larger ones cost more than they save, each read passing its whole buffer
// through the processor's cache: at curl's largest (512 KiB) a fast local transfer ran a
// fifth slower.
constexpr long kFileReadSize = 64 * 1024;

// Whether the address names https, or plain http; nothing for any other scheme, or none.
std::optional<bool> IsSecureScheme(const Text& url) {
    const Text scheme = ToLower(TextLeft(url, 8));
    if (scheme == Text("https://")) return true;
    if (TextLeft(scheme, 7) == Text("http://")) return false;
    return std::nullopt;
}

CurlHeaderList HeaderFields(std::int64_t firstByte) {
    CurlHeaderList fields;
    fields.Append("Accept: */*");
    if (firstByte > 0) fields.Append("Range: bytes=" + std::to_string(firstByte) + "-");
    return fields;
}

}  // namespace

void HttpGetFile(const Text& url, const BodySink& sink, Transfer* transfer,
                 std::int64_t firstByte) {
    const std::optional<bool> secure = IsSecureScheme(url);
    if (!secure) {
        RecordFailure(transfer, TransferError::kBadAddress, "Not an http or https address");
        return;
    }
    const CurlUrl address = RequestAddress(url, *secure, transfer);
    if (!address) return;
    HttpSession& session = HttpSession::Instance();
    CURL* const handle = session.FileHandle();
    curl_easy_setopt(handle, CURLOPT_CURLU, address.get());
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kFileAgent);
    const CurlHeaderList headerFields = HeaderFields(firstByte);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerFields.get());
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    // Direct, whatever the environment says, unless the transfer's network options say otherwise.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kFileReadSize);
    session.UseCookieStore(handle, true);  // the run's cookies go to media hosts too
    PerformTransfer(handle, url, sink, transfer, Traffic::kMedia);
}

void HttpGetFile(const Text& url, const BodySink& sink, Transfer* transfer) {
    HttpGetFile(url, sink, transfer, 0);
}

Bytes HttpGetFile(const Text& url, Transfer* transfer) {
    Bytes body;
    HttpGetFile(
        url,
        [&body](std::string_view chunk) {
            body.Append(chunk);
            return true;
        },
        transfer);
    return body;
}

}  // namespace vantrel
