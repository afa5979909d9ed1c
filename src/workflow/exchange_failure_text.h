#pragma once

#include "http/transfer.h"
#include "text/text.h"

namespace vantrel {

// What an exchange was fetching, where the words differ: a page that ends early is
// incomplete, and so is a file, but the user knows them by different names.
enum class Fetched { kPage, kFile };

// Why an exchange gave nothing usable, in Chinese words a user can act on, naming the host
// where that helps; empty when it completed with a 2xx status. curl's own English never
// appears here: it stays in TransferResult::error for whoever wants the detail.
Text ExchangeFailureText(const TransferResult& result, const Text& address, Fetched fetched);

}  // namespace vantrel
