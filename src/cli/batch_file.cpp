/*
 * Turns a batch list into checked catalogue addresses. ReadBatchFile opens the named file, or uses
 * standard input for "-". ReadBatchList then trims each line, skips blanks and comments, and
 * checks each address with WebAddressProblem. The first bad address ends the reading, and the
 * problem is set on the list that is returned.
 */
#include "cli/batch_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "cli/command_line.h"

namespace vantrel {

namespace {

std::string Trimmed(const std::string& line) {
    constexpr char kSpace[] = " \t\r\f\v";
    const std::size_t first = line.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    // first is a non-space position, so find_last_not_of cannot fail here: "  a  " gives first 2,
    // last 2 and length 1.
    return line.substr(first, line.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

BatchList ReadBatchList(std::istream& in, const std::string& source) {
    BatchList list;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        const std::string address = Trimmed(line);
        if (address.empty() || address.front() == '#') continue;
        if (const std::string problem = WebAddressProblem(address); !problem.empty()) {
            list.problem = source + ":" + std::to_string(lineNumber) + ": " + problem;
            return list;
        }
        list.addresses.push_back(address);
    }
    // bad() marks a failed read; reaching the end of input only sets eof, which is the normal way
    // out of the loop.
    if (in.bad()) list.problem = "cannot read " + source;
    return list;
}

BatchList ReadBatchFile(const std::string& file) {
    if (file == "-") return ReadBatchList(std::cin, "standard input");
    std::ifstream in(file);
    if (!in) {
        // errno is copied before the message is built, because building the string could change
        // it.
        const int error = errno;
        return BatchList{.problem = "cannot read " + file + ": " + std::strerror(error)};
    }
    return ReadBatchList(in, file);
}

}  // namespace vantrel
