#include "text/regex_search.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "text/pcre2_handles.h"

namespace vantrel {

namespace {

// Steps of backtracking from one start position (the count begins afresh at each). A lazy
// group running over a whole 1.5 MB page on one line takes about one step per character;
// catastrophic backtracking reaches the limit within a fraction of a second.
constexpr std::uint32_t kMatchLimit = 10'000'000;
// Nested backtracking points, which also bound the interpreter's heap. The system's
// patterns need a handful; a group repeated along a line needs about two per repetition.
constexpr std::uint32_t kDepthLimit = 250'000;
// The compiled code's own stack: large enough to give up at about the same depth as the
// interpreter instead of at the library's 32 KiB default.
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 4 * 1024 * 1024;

std::uint32_t CompileOptions(const RegexOptions& options) {
    // VBScript reads escapes and back references as JavaScript does: \xhh and \uhhhh name
    // a character, and a reference to a group that took no part matches the empty text.
    // \C could end a match inside a character, which has no place in the page's text.
    std::uint32_t flags = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF |
                          PCRE2_DOLLAR_ENDONLY | PCRE2_NEVER_BACKSLASH_C;
    if (options.ignoreCase) flags |= PCRE2_CASELESS;
    if (options.multiline) flags |= PCRE2_MULTILINE;
    return flags;
}

PCRE2_SPTR Units(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

Pcre2Code Compile(std::string_view pattern, const RegexOptions& options) {
    const Pcre2CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context) return nullptr;
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    Pcre2Code code(pcre2_compile(Units(pattern), pattern.size(), CompileOptions(options), &error,
                                 &errorOffset, context.get()));
    // Where JIT is missing or refuses the pattern, the interpreter runs the same code. Every
    // window but the last is searched for possible matches that its end cuts off.
    if (code) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);
    return code;
}

// Lives as long as the search: the match context refers to the JIT stack.
struct MatchLimits {
    MatchLimits()
        : context(pcre2_match_context_create(nullptr)),
          jitStack(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)) {
        if (!context) return;
        pcre2_set_match_limit(context.get(), kMatchLimit);
        pcre2_set_depth_limit(context.get(), kDepthLimit);
        if (jitStack) pcre2_jit_stack_assign(context.get(), nullptr, jitStack.get());
    }

    Pcre2MatchContext context;
    Pcre2JitStack jitStack;
};

int CaptureCount(const pcre2_code* code) {
    std::uint32_t count = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &count);
    return static_cast<int>(count);
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// How many characters before a possible match the engine may look at. Each lookbehind
// moves back at most as far as the longest one, and one may sit inside another; \b, \B and
// a multi-line ^ look at one character more.
std::size_t CharactersLookedBehind(const pcre2_code* code, std::string_view pattern) {
    std::uint32_t longest = 0;
    pcre2_pattern_info(code, PCRE2_INFO_MAXLOOKBEHIND, &longest);
    const std::size_t lookbehinds = Occurrences(pattern, "(?<=") + Occurrences(pattern, "(?<!");
    return lookbehinds * longest + 1;
}

// \G matches where a search starts, and a backtracking verb such as (*COMMIT) may end the
// whole search at one position: to such a pattern the start of a window would be a new
// search, so it waits for the whole text. Reading a backslash or parenthesis that stands for
// itself the same way costs memory, never a match.
bool NeedsTheWholeSubject(std::string_view pattern) {
    return pattern.find("\\G") != std::string_view::npos ||
           pattern.find("(*") != std::string_view::npos;
}

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The offset `characters` characters before utf8Offset, or the beginning of the part in hand.
std::size_t CharactersBefore(const RegexSubject& subject, std::size_t utf8Offset,
                             std::size_t characters) {
    const std::string_view utf8 = subject.utf8();
    std::size_t local = utf8Offset - subject.begin().utf8;
    for (; characters > 0 && local > 0; --characters) {
        do --local;
        while (local > 0 && IsContinuationByte(utf8[local]));
    }
    return subject.begin().utf8 + local;
}

// Turns the engine's offsets into the part of the UTF-8 form in hand into offsets into the
// text. The offsets are located in ascending order, so each walk starts where the last one
// ended.
class MatchLocator {
public:
    // Adds the match whose offsets the engine reported to matches.
    void AddTo(RegexMatches& matches, const RegexSubject& subject,
               std::span<const PCRE2_SIZE> offsets) {
        order_.clear();
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            if (offsets[i] != PCRE2_UNSET) order_.push_back({subject.begin().utf8 + offsets[i], i});
        }
        std::sort(order_.begin(), order_.end());
        textOffsets_.assign(offsets.size(), RegexMatches::kUnset);
        std::uint32_t firstIndex = 0;
        RegexSubject::Place place = matchEnd_;
        for (const auto& [utf8Offset, i] : order_) {
            place = subject.Locate(utf8Offset, place);
            textOffsets_[i] = static_cast<std::uint32_t>(place.text);
            if (i == 0) firstIndex = static_cast<std::uint32_t>(place.characters);
            if (i == 1) matchEnd_ = place;
        }
        matches.Add(textOffsets_, firstIndex);
    }

private:
    // Where the last match ended: the next one begins there or later.
    RegexSubject::Place matchEnd_;
    std::vector<std::pair<std::size_t, std::size_t>> order_;
    std::vector<std::uint32_t> textOffsets_;
};

// One pattern's search through a subject that comes a window at a time. Each turn searches
// the part in hand as far as the engine can tell what the whole text holds there, and says
// from where on it needs the part in hand for its next turn.
class PatternSearch {
public:
    explicit PatternSearch(const RegexQuery& query)
        : code_(Compile(query.pattern, query.options)),
          global_(query.options.global),
          needsTheWholeSubject_(NeedsTheWholeSubject(query.pattern)) {
        if (code_) data_.reset(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
        if (!code_ || !limits_.context || !data_) {
            done_ = true;
            return;
        }
        matches_.emplace(CaptureCount(code_.get()));
        lookbehind_ = CharactersLookedBehind(code_.get(), query.pattern);
    }

    bool done() const { return done_; }
    std::size_t neededFrom() const { return neededFrom_; }
    std::optional<RegexMatches> TakeMatches() { return std::move(matches_); }

    void SearchInHand(const RegexSubject& subject) {
        if (done_ || (needsTheWholeSubject_ && !subject.complete())) return;
        while (!done_ && (!stepPending_ || StepOverCharacter(subject))) {
            if (!SearchOnce(subject)) break;
        }
        if (!done_) neededFrom_ = CharactersBefore(subject, next_, lookbehind_);
    }

private:
    // One call of the engine from next_; false when the search needs the next window.
    bool SearchOnce(const RegexSubject& subject) {
        const std::string_view utf8 = subject.utf8();
        const std::size_t begin = subject.begin().utf8;
        // The subject's own conversion wrote valid UTF-8, so the engine need not check it;
        // checking on every call would make a search with many matches quadratic. Before the
        // last window the engine reports a possible match that the end of the part in hand
        // cuts off instead of deciding it, and the part begins a line only where the text
        // does.
        std::uint32_t flags = PCRE2_NO_UTF_CHECK;
        if (!subject.complete()) flags |= PCRE2_PARTIAL_HARD;
        if (begin > 0) flags |= PCRE2_NOTBOL;
        const int result = pcre2_match(code_.get(), Units(utf8), utf8.size(), next_ - begin, flags,
                                       data_.get(), limits_.context.get());
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data_.get());
        if (result == PCRE2_ERROR_PARTIAL) {
            next_ = std::max(next_, begin + offsets[0]);
            return false;
        }
        if (result == PCRE2_ERROR_NOMATCH) {
            // Nothing begins before the end of the part in hand; a match may still begin
            // right there.
            done_ = subject.complete();
            next_ = subject.end().utf8;
            return false;
        }
        if (result < 0) {
            matches_.reset();
            done_ = true;
            return false;
        }
        locator_.AddTo(*matches_, subject, {offsets, 2 * pcre2_get_ovector_count(data_.get())});
        done_ = !global_;
        next_ = begin + offsets[1];
        stepPending_ = offsets[1] == offsets[0];
        return true;
    }

    // The next search begins one character after an empty match; false when that character
    // is not in hand yet, or when the text has ended and so has the search.
    bool StepOverCharacter(const RegexSubject& subject) {
        if (next_ == subject.end().utf8) {
            done_ = subject.complete();
            return false;
        }
        const std::string_view utf8 = subject.utf8();
        std::size_t local = next_ - subject.begin().utf8 + 1;
        while (local < utf8.size() && IsContinuationByte(utf8[local])) ++local;
        next_ = subject.begin().utf8 + local;
        stepPending_ = false;
        return true;
    }

    Pcre2Code code_;
    MatchLimits limits_;
    Pcre2MatchData data_;
    bool global_;
    bool needsTheWholeSubject_;
    std::size_t lookbehind_ = 0;
    std::optional<RegexMatches> matches_;  // none for an invalid pattern or a search given up
    MatchLocator locator_;
    bool done_ = false;
    std::size_t next_ = 0;  // where the next search begins in the UTF-8 form
    bool stepPending_ = false;
    std::size_t neededFrom_ = 0;
};

}  // namespace

std::vector<std::optional<RegexMatches>> FindMatches(std::span<const RegexQuery> queries,
                                                     RegexSubject& subject) {
    std::vector<PatternSearch> searches;
    searches.reserve(queries.size());
    for (const RegexQuery& query : queries) searches.emplace_back(query);
    for (;;) {
        std::size_t neededFrom = subject.end().utf8;
        bool searching = false;
        for (PatternSearch& search : searches) {
            search.SearchInHand(subject);
            if (search.done()) continue;
            searching = true;
            neededFrom = std::min(neededFrom, search.neededFrom());
        }
        if (!searching) break;
        subject.DropBefore(neededFrom);
        subject.ConvertNextWindow();
    }
    std::vector<std::optional<RegexMatches>> results;
    results.reserve(searches.size());
    for (PatternSearch& search : searches) results.push_back(search.TakeMatches());
    return results;
}

}  // namespace vantrel
