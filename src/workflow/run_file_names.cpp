#include "workflow/run_file_names.h"

#include <algorithm>

#include "workflow/chapter_file_name.h"

namespace vantrel {

namespace {

// The folder may live on a file system that ignores case (a memory card, a Windows share),
// where "A.mp3" and "a.mp3" are one file.
std::string FoldCase(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char byte) {
        return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                          : static_cast<char>(byte);
    });
    return name;
}

}  // namespace

std::string RunFileNames::Claim(const Text& chapterName) {
    for (int copy = 1;; ++copy) {
        std::string name = ChapterFileName(chapterName, copy);
        if (taken_.insert(FoldCase(name)).second) return name;
    }
}

void RunFileNames::Reserve(const std::string& fileName) { taken_.insert(FoldCase(fileName)); }

}  // namespace vantrel
