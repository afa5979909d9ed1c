#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vantrel {

// The longest name common file systems (ext4, NTFS, APFS) take for one entry, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// A name made safe for one entry of a folder on Windows and Linux, in UTF-8: characters
// those systems forbid become "_", spaces and dots go from both ends, and a longer name is
// cut at a character boundary to at most maxBytes. Whatever the name holds, the result names
// an entry directly inside a folder, never "." or "..": a name with nothing left is
// whenEmpty, which must itself be safe.
std::string SafeFileName(const Text& name, std::size_t maxBytes = kMaxFileNameBytes,
                         std::string_view whenEmpty = "_");

// True when utf8 is a name SafeFileName could have made: non-empty, within
// kMaxFileNameBytes, without a forbidden byte and without a space or dot at either end. A
// name read from a file that passes names an entry directly inside the folder it is read in.
bool IsSafeFileName(std::string_view utf8);

}  // namespace vantrel
