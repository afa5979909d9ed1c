/*
 * Prints a book's chapter list. It queries the chapters, asks which are already saved where the
 * settings would save them, then prints either tab-separated lines or one indented JSON object.
 * SavedFiles maps a chapter number to its file name; only the keys are consulted here, to mark or
 * flag saved chapters.
 */
#include "cli/list_command.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/chapter_query.h"
#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "text/code_page.h"
#include "workflow/query_book.h"
#include "workflow/run_options.h"
#include "workflow/saved_chapters.h"

namespace vantrel {

namespace {

// Looks the name up by the chapter's 1-based number.
std::string ChapterName(const Book& book, int number) {
    return TextToUtf8(book.chapters.Name(number));
}

using SavedFiles = std::map<int, std::string>;

// Chapters run from 1 to chapterCount; if chapter 3 is saved, its line starts "3*" followed by a
// tab.
void PrintChapterLines(const Book& book, const SavedFiles& saved, std::ostream& out) {
    out << PrintableText(TextToUtf8(BookHeading(book))) << '\n';
    for (int number = 1; number <= book.chapterCount; ++number) {
        // A tab or line break inside a name would break the line's two fields apart.
        out << number << (saved.contains(number) ? "*" : "") << '\t'
            << PrintableText(ChapterName(book, number)) << '\n';
    }
}

// JSON escapes what the lines have to replace, so names go in as they are.
void PrintChapterJson(const Book& book, const SavedFiles& saved, std::ostream& out) {
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    for (int number = 1; number <= book.chapterCount; ++number) {
        // Each entry carries "saved" as a boolean where the lines would use "*".
        chapters.push_back({{"number", number},
                            {"name", ChapterName(book, number)},
                            {"saved", saved.contains(number)}});
    }
    const nlohmann::ordered_json json = {
        {"book", TextToUtf8(book.name)},
        {"category", TextToUtf8(book.category)},
        {"chapters", std::move(chapters)},
    };
    // Indented by two spaces, unlike the download command's one-line JSON. The replace handler
    // keeps bytes that are not UTF-8 from throwing.
    out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace

int RunList(const ListCommand& command, TerminalObserver& observer, const Session& session,
            const Settings& settings, std::ostream& out) {
    // An empty result means the query failed; nothing further is printed here.
    const std::optional<Book> book = QueryChapters(observer, session, command.address);
    if (!book) return kExitFailure;
    // Uses the same DownloadOptionsFrom(settings) the download command builds its options from,
    // but without --force.
    const SavedFiles saved =
        SavedChapterFiles(*book, settings.downloadFolder, DownloadOptionsFrom(settings));
    if (command.json) {
        PrintChapterJson(*book, saved, out);
    } else {
        PrintChapterLines(*book, saved, out);
    }
    return kExitSuccess;
}

}  // namespace vantrel
