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
    // Where JIT is missing or refuses the pattern, the interpreter runs the same code.
    if (code) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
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

// The next search begins where a match ended, one character later after an empty match.
std::size_t NextSearchStart(std::string_view utf8, std::size_t begin, std::size_t end) {
    if (end > begin) return end;
    if (end == utf8.size()) return end + 1;
    std::size_t next = end + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    return next;
}

// Turns the engine's offsets into the UTF-8 form into offsets into the text. The offsets
// are located in ascending order, so each walk starts where the last one ended.
class MatchLocator {
public:
    explicit MatchLocator(const RegexSubject& subject) : subject_(subject) {}

    // Adds the match whose offsets the engine reported to matches.
    void AddTo(RegexMatches& matches, std::span<const PCRE2_SIZE> offsets) {
        order_.clear();
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            if (offsets[i] != PCRE2_UNSET) order_.push_back({offsets[i], i});
        }
        std::sort(order_.begin(), order_.end());
        textOffsets_.assign(offsets.size(), RegexMatches::kUnset);
        std::uint32_t firstIndex = 0;
        RegexSubject::Place place = matchEnd_;
        for (const auto& [utf8Offset, i] : order_) {
            place = subject_.Locate(utf8Offset, place);
            textOffsets_[i] = static_cast<std::uint32_t>(place.text);
            if (i == 0) firstIndex = static_cast<std::uint32_t>(place.characters);
            if (i == 1) matchEnd_ = place;
        }
        matches.Add(textOffsets_, firstIndex);
    }

private:
    const RegexSubject& subject_;
    // Where the last match ended: the next one begins there or later.
    RegexSubject::Place matchEnd_;
    std::vector<std::pair<PCRE2_SIZE, std::size_t>> order_;
    std::vector<std::uint32_t> textOffsets_;
};

}  // namespace

std::optional<RegexMatches> FindMatches(std::string_view pattern, const RegexSubject& subject,
                                        const RegexOptions& options) {
    const Pcre2Code code = Compile(pattern, options);
    if (!code) return std::nullopt;
    const MatchLimits limits;
    const Pcre2MatchData data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!limits.context || !data) return std::nullopt;

    RegexMatches matches(CaptureCount(code.get()));
    MatchLocator locator(subject);
    const std::string_view utf8 = subject.utf8();
    for (std::size_t start = 0; start <= utf8.size();) {
        // The subject's own conversion wrote valid UTF-8, so the engine need not check it;
        // checking on every call would make a search with many matches quadratic.
        const int result = pcre2_match(code.get(), Units(utf8), utf8.size(), start,
                                       PCRE2_NO_UTF_CHECK, data.get(), limits.context.get());
        if (result == PCRE2_ERROR_NOMATCH) break;
        if (result < 0) return std::nullopt;
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
        locator.AddTo(matches, {offsets, 2 * pcre2_get_ovector_count(data.get())});
        if (!options.global) break;
        start = NextSearchStart(utf8, offsets[0], offsets[1]);
    }
    return matches;
}

}  // namespace vantrel
