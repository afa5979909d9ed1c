#include "http/passing_failure.h"

namespace vantrel {
namespace {

bool IsPassingStatus(long status) {
    switch (status) {
        case 408:  // Request Timeout
        case 429:  // Too Many Requests
        case 500:  // Internal Server Error
        case 502:  // Bad Gateway
        case 503:  // Service Unavailable
        case 504:  // Gateway Timeout
            return true;
        default:
            return false;
    }
}

// A connect time-out passes: a host that does not answer in time is most often overloaded
// or briefly unreachable. A name that does not resolve and a TLS set-up that fails mostly
// stay that way (a mistyped host, a certificate or protocol the two sides do not share), and
// trying again would only keep the user waiting for the same message.
bool IsPassingTransportFailure(TransferError kind) {
    switch (kind) {
        case TransferError::kConnect:
        case TransferError::kConnectTimeout:
        case TransferError::kStalled:
        case TransferError::kReset:
        case TransferError::kCutShort:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsPassingFailure(const TransferResult& result) {
    if (result.kind == TransferError::kCancelled) return false;
    if (result.status >= 400) return IsPassingStatus(result.status);
    return IsPassingTransportFailure(result.kind);
}

}  // namespace vantrel
