#pragma once

#include <set>
#include <string>

#include "text/text.h"

namespace vantrel {

// The file names the chapters of one download have taken. Two chapters whose names come
// out the same once made safe ("a:b" and "a?b") would otherwise share a file, and the
// second would silently replace the first.
class RunFileNames {
public:
    // The chapter's file name, or "name (2).mp3", "name (3).mp3"... when an earlier chapter
    // of the run holds it; taken from now on.
    std::string Claim(const Text& chapterName);
    // A file name that no chapter of the run may take: another chapter's file, kept.
    void Reserve(const std::string& fileName);

private:
    std::set<std::string> taken_;  // in ASCII lower case
};

}  // namespace vantrel
