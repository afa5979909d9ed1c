/*
 * Parses a terminal user's chapter list into spans and answers questions about them against a
 * book's chapter count. ParseChapterList splits on commas and reads each item as a number, a
 * closed range or an open range. It stores one Span per item in order, duplicates and overlaps
 * included. Resolve, LargestWritten and RunsPastTheEnd read those spans, and the two that take a
 * count treat a negative one as 0.
 */
#include "workflow/chapter_numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>

namespace vantrel {
namespace {

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

enum class NumberRead { kOk, kNotANumber, kZero, kTooLarge };

NumberRead ReadNumber(std::string_view text, int& number) {
    // Only plain digits are accepted, so a sign, an inner space or a dash makes the item not a
    // number; leading zeros pass, and "000" reads as zero.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return NumberRead::kNotANumber;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) return NumberRead::kTooLarge;
    if (error != std::errc() || end != text.data() + text.size()) return NumberRead::kNotANumber;
    return number == 0 ? NumberRead::kZero : NumberRead::kOk;
}

std::string Quoted(std::string_view item) { return "'" + std::string(item) + "'"; }

// Why a number in item cannot be read; empty when it can.
std::string NumberProblem(NumberRead read, std::string_view item, const char* what) {
    switch (read) {
        case NumberRead::kOk:
            return {};
        case NumberRead::kZero:
            return Quoted(item) + ": chapters are numbered from 1";
        case NumberRead::kTooLarge:
            return Quoted(item) + ": no book has that many chapters";
        case NumberRead::kNotANumber:
            break;
    }
    // Only a reading that is not a number falls through to here; what is "number" or "range"
    // depending on whether the item had a dash.
    return Quoted(item) + " is not a chapter " + what;
}

}  // namespace

ChapterNumbers ChapterNumbers::All() {
    ChapterNumbers numbers;
    numbers.all_ = true;
    return numbers;
}

std::vector<int> ChapterNumbers::Resolve(int chapterCount) const {
    // The flags start true for All(), whose span list is empty, and index 0 is never read because
    // numbers start at 1.
    chapterCount = std::max(chapterCount, 0);
    // In the book: one flag a chapter, however many ranges overlap. Past its end: only the
    // numbers written, which are as few as the list's items.
    std::vector<bool> inBook(static_cast<size_t>(chapterCount) + 1, all_);
    std::set<int> pastTheEnd;
    for (const Span& span : spans_) {
        // A span's end is cut to the count, so with 10 chapters "5-20" flags 5 to 10 and "30-"
        // flags nothing but records 30 past the end; "5-20,25,30-" resolves to 5..10, 25, 30.
        const int last = std::min(span.last.value_or(chapterCount), chapterCount);
        for (int number = span.first; number <= last; ++number) {
            inBook[static_cast<size_t>(number)] = true;
        }
        if (span.first > chapterCount) pastTheEnd.insert(span.first);
    }
    std::vector<int> numbers;
    for (int number = 1; number <= chapterCount; ++number) {
        if (inBook[static_cast<size_t>(number)]) numbers.push_back(number);
    }
    numbers.insert(numbers.end(), pastTheEnd.begin(), pastTheEnd.end());
    return numbers;
}

int ChapterNumbers::LargestWritten() const {
    int largest = 0;
    // Each span's first number and its written end count; an open range's missing end counts as 0.
    for (const Span& span : spans_)
        largest = std::max({largest, span.first, span.last.value_or(0)});
    return largest;
}

std::vector<ChapterNumbers::Run> ChapterNumbers::RunsPastTheEnd(int chapterCount) const {
    chapterCount = std::max(chapterCount, 0);
    std::vector<Run> runs;
    for (const Span& span : spans_) {
        const int last = span.last.value_or(span.first);
        if (last <= chapterCount) continue;
        runs.push_back(Run{.first = std::max(span.first, chapterCount + 1), .last = last});
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.first < b.first; });
    std::vector<Run> merged;
    // Sorted runs that overlap or touch are joined: with 10 chapters, "5-20,15-25,27" gives 11-20
    // and 15-25, merged to 11-25, then 27-27 stays apart since 27 > 26.
    for (const Run& run : runs) {
        // In 64 bits: the last number may be the largest an int holds.
        if (!merged.empty() &&
            static_cast<std::int64_t>(run.first) <= std::int64_t{merged.back().last} + 1) {
            merged.back().last = std::max(merged.back().last, run.last);
        } else {
            merged.push_back(run);
        }
    }
    return merged;
}

std::optional<ChapterNumbers> ParseChapterList(std::string_view list, std::string& problem) {
    problem.clear();
    ChapterNumbers numbers;
    if (Trimmed(list).empty()) {
        problem = "the chapter list is empty";
        return std::nullopt;
    }
    std::string_view rest = list;
    for (;;) {
        const size_t comma = rest.find(',');
        const std::string_view item = Trimmed(rest.substr(0, comma));
        // Catches a leading, trailing or doubled comma as well as a blank item.
        if (item.empty()) {
            problem = "the chapter list " + Quoted(list) + " has an empty item";
            return std::nullopt;
        }
        ChapterNumbers::Span span;
        const size_t dash = item.find('-');
        const char* what = dash == std::string_view::npos ? "number" : "range";
        // The text before a dash is the start; "-5" has an empty start and so is not a chapter
        // range.
        problem = NumberProblem(ReadNumber(Trimmed(item.substr(0, dash)), span.first), item, what);
        if (problem.empty() && dash != std::string_view::npos) {
            const std::string_view end = Trimmed(item.substr(dash + 1));
            // An empty end leaves last unset, which makes "30-" an open range; "5-6-7" fails
            // because "6-7" holds a dash.
            if (!end.empty()) {
                int last = 0;
                problem = NumberProblem(ReadNumber(end, last), item, what);
                span.last = last;
            }
        } else if (problem.empty()) {
            span.last = span.first;
        }
        if (problem.empty() && span.last && *span.last < span.first) {
            problem = Quoted(item) + " runs backwards; write the lower number first";
        }
        if (!problem.empty()) return std::nullopt;
        numbers.spans_.push_back(span);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return numbers;
}

}  // namespace vantrel
