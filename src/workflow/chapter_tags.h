#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

// What a chapter's file says about itself to a player, in UTF-8.
struct ChapterTags {
    std::string title;   // the chapter's name
    std::string album;   // the book's name
    std::string genre;   // the book's category
    int track = 0;       // the chapter's number
    int trackCount = 0;  // how many chapters the catalogue lists

    bool operator==(const ChapterTags&) const = default;
};

// Writes tags into a finished chapter file, whatever its name says: the format is told by
// its first bytes. MP3 gets an ID3v2.3 tag in UTF-16 (players that know no ID3v2.4 read
// it; ID3v1 cannot hold Chinese and is not added), keeping the frames the file had, and the
// audio after the tag stays byte for byte as it was; MP4/M4A gets its iTunes atoms, Ogg
// Vorbis, Opus and FLAC their Vorbis comment.
//
// The tagged file is built as a copy beside it, put on disk and renamed over the file, so a
// failure at any point leaves the file exactly as it was, and the file is a new one
// afterwards: tag it after closing any descriptor to it, and sync its folder after (the
// rename to the chapter's final name does). Returns why the tag could not be written, in the
// user's words; empty on success.
std::string TagChapterFile(const std::filesystem::path& file, const ChapterTags& tags);

}  // namespace vantrel
