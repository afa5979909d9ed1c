#include "http/curl_error_kind.h"

namespace vantrel {
namespace {

// curl fails a receive that the connection broke and a chunked body it cannot decode with
// the same code, and tells them apart only in its message. CURLINFO_OS_ERRNO is no help: it
// keeps the error of an earlier transfer on the handle.
bool IsChunkedBodyError(std::string_view message) {
    return message.find("chunk") != std::string_view::npos;
}

}  // namespace

TransferError KindOfCurlError(CURLcode code, std::string_view message) {
    switch (code) {
        case CURLE_OK:
            return TransferError::kNone;
        case CURLE_ABORTED_BY_CALLBACK:
            return TransferError::kCancelled;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return TransferError::kBadAddress;
        case CURLE_COULDNT_RESOLVE_HOST:
            return TransferError::kResolve;
        // A SOCKS proxy that refuses, or fails to reach the server, says so with CURLE_PROXY.
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_PROXY:
            return TransferError::kProxy;
        case CURLE_COULDNT_CONNECT:
            return TransferError::kConnect;
        // The only time limit curl is given is the one on connecting.
        case CURLE_OPERATION_TIMEDOUT:
            return TransferError::kConnectTimeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return TransferError::kTls;
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            return TransferError::kReset;
        case CURLE_RECV_ERROR:
            return IsChunkedBodyError(message) ? TransferError::kCutShort : TransferError::kReset;
        case CURLE_PARTIAL_FILE:
            return TransferError::kCutShort;
        default:
            return TransferError::kOther;
    }
}

}  // namespace vantrel
