#pragma once

#include "support/fixture_book.h"
#include "support/test_http_server.h"

namespace vantrel::test {

// A catalogue page of book's name and category with chapterCount chapter links, made as it
// is sent rather than held, so that a page of tens of megabytes costs the server nothing.
// Every link has the same length: chapter k is "第" + k in seven digits + "集", so 800,000
// chapters make a page of about 50 MB.
Response GeneratedCataloguePage(const FixtureBook& book, int chapterCount);

}  // namespace vantrel::test
