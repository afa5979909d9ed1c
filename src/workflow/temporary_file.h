#pragma once

#include <filesystem>
#include <string_view>

#include "workflow/file_descriptor.h"

namespace vantrel {

// Writes every byte, going on after an interruption; false with errno set when it cannot.
bool WriteAll(int descriptor, std::string_view bytes);

// A file made beside another, under a name of its own ("<beside><suffix>XXXXXX"), that is
// to take that file's place whole: it is removed unless it does, so a failure at any point
// leaves the other file as it was.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& beside, std::string_view suffix);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False when it could not be made, with errno set.
    explicit operator bool() const { return static_cast<bool>(descriptor_); }
    int descriptor() const { return descriptor_.get(); }

    // Puts the data on disk and closes the file; 0, or the error number.
    int Seal();
    // Renames the sealed file over target; 0, or the error number.
    int Replace(const std::filesystem::path& target);

private:
    FileDescriptor descriptor_;
    std::filesystem::path path_;
};

}  // namespace vantrel
