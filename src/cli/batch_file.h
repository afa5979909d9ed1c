#pragma once

#include <istream>
#include <string>
#include <vector>

namespace vantrel {

// The catalogue addresses of a batch, one a line; or why the list cannot be used.
struct BatchList {
    std::vector<std::string> addresses{};
    std::string problem;  // in English, for a usage error; empty when the list is fine
};

// Reads a batch list: one address a line, spaces around it ignored; blank lines and lines
// whose first character other than a space is '#' are left out. Every address must be http
// or https, so that a typo stops the batch before any book is fetched. source names the
// list in a problem ("books.txt:3: ...").
BatchList ReadBatchList(std::istream& in, const std::string& source);

// The list in file, or on standard input when file is "-".
BatchList ReadBatchFile(const std::string& file);

}  // namespace vantrel
