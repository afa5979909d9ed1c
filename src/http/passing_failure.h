#pragma once

#include "http/transfer.h"

namespace vantrel {

// Whether an exchange failed in a way that trying it again soon may mend: the server was
// busy, briefly away or lost the connection. A failing status decides on its own (408, 429,
// 500, 502, 503 and 504 pass; any other 4xx or 5xx does not, whatever happened to its body).
// Otherwise a refused or reset connection, a connect time-out, a stall and a body cut short
// pass; a name that does not resolve, a failed TLS set-up, a bad address, a body the caller
// refused or found too large, and a cancel do not.
bool IsPassingFailure(const TransferResult& result);

}  // namespace vantrel
