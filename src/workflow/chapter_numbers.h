#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The chapters a terminal user asked for: every chapter of the book (--all), or a list of
// numbers and inclusive ranges such as "5-20,25,30-", where "30-" runs to the last chapter.
class ChapterNumbers {
public:
    static ChapterNumbers All();

    bool all() const { return all_; }

    // The numbers asked for in a book of chapterCount chapters, ascending, each once. A
    // number past the end that the user wrote (a single number, or the start of a range) is
    // kept, so that the caller reports it as not listed; a range is cut at the book's end,
    // however far it reaches, so "1-2000000000" costs no more than the book's own chapters.
    std::vector<int> Resolve(int chapterCount) const;

    // The highest number written in the list, range ends included; 0 for All() and for a
    // list of open ranges only. Above the chapter count, the caller can say how far the list
    // reached past the book's end, which Resolve cuts off.
    int LargestWritten() const;

    // The numbers asked for past the end of a book of chapterCount chapters, as runs of
    // consecutive numbers, ascending and apart: what Resolve cuts off a range, and the
    // numbers it keeps past the end, so that a caller can report each run as one. An open
    // range that starts past the end counts as its start alone.
    struct Run {
        int first = 0;
        int last = 0;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> RunsPastTheEnd(int chapterCount) const;

    bool operator==(const ChapterNumbers&) const = default;

private:
    struct Span {
        int first = 1;
        std::optional<int> last;  // none: up to the last chapter
        bool operator==(const Span&) const = default;
    };

    friend std::optional<ChapterNumbers> ParseChapterList(std::string_view, std::string&);

    bool all_ = false;
    std::vector<Span> spans_;
};

// Reads a chapter list; nothing when it is not one, with problem saying why in English, for
// a usage error ("'5-x' is not a chapter range"). Numbers start at 1; a range runs upwards;
// items are separated by commas, with spaces allowed around them; no item may be empty.
std::optional<ChapterNumbers> ParseChapterList(std::string_view list, std::string& problem);

}  // namespace vantrel
