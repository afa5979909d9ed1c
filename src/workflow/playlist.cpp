/*
 * Writes a book's chapters as an M3U playlist through a PartFile, so the playlist appears under
 * its name only once it is whole.
 */
#include "workflow/playlist.h"

#include <algorithm>
#include <string_view>

#include "workflow/book_folder.h"
#include "workflow/part_file.h"
#include "workflow/safe_file_name.h"

namespace vantrel {

namespace {

constexpr std::string_view kExtension = ".m3u8";

// Only the newly appended part is changed, so the line breaks that end earlier lines stay.
void AppendOnOneLine(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += text;
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
        [](char c) { return c == '\r' || c == '\n'; }, ' ');
}

}  // namespace

std::string PlaylistFileName(const Text& bookName) {
    // Room for the extension and the ".part" suffix of the file being written.
    return SafeFileName(bookName, kMaxFileNameBytes - kExtension.size() - 5, kUnnamedBook) +
           std::string(kExtension);
}

std::string PlaylistText(const std::vector<RecordedChapter>& chapters) {
    std::string text = "#EXTM3U\n";
    for (const RecordedChapter& chapter : chapters) {
        text += "#EXTINF:-1,";
        AppendOnOneLine(text, chapter.name);
        text += '\n';
        // The added "./" names the same file but keeps the line from starting with '#'.
        if (chapter.fileName.starts_with('#')) text += "./";
        AppendOnOneLine(text, chapter.fileName);
        text += '\n';
    }
    return text;
}

Text WritePlaylist(const DownloadFolder& folder, const Text& bookName,
                   std::vector<RecordedChapter> chapters) {
    // Stable, so chapters with the same number keep the order they came in.
    std::stable_sort(chapters.begin(), chapters.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    PartFile file(folder, PlaylistFileName(bookName));
    // Stops at the first step that fails and returns its error; the PartFile's destructor then
    // removes the part file.
    if (file.Open() && file.Write(PlaylistText(chapters)) && file.Commit()) return Text();
    return file.error();
}

}  // namespace vantrel
