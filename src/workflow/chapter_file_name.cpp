#include "workflow/chapter_file_name.h"

#include <string>
#include <string_view>

#include "workflow/safe_file_name.h"

namespace vantrel {

namespace {

constexpr std::string_view kExtension = ".mp3";
// Room for the extension and the ".part" suffix of the file being written.
constexpr std::size_t kMaxStemBytes = kMaxFileNameBytes - 4 - 5;

}  // namespace

std::string ChapterFileName(const Text& chapterName, int copy) {
    const std::string copySuffix = copy > 1 ? " (" + std::to_string(copy) + ")" : "";
    return SafeFileName(chapterName, kMaxStemBytes - copySuffix.size()) + copySuffix +
           std::string(kExtension);
}

}  // namespace vantrel
