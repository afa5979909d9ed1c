/*
 * Builds the replaced subject by copying the text between matches and expanding the replacement
 * once for each match. ReadReference reads each dollar sign: it resolves $$, $&, $` and $' itself
 * and hands digits to GroupReference. Anything it cannot read is written as a literal dollar sign.
 */
#include "text/regex_replacement.h"

#include <optional>

namespace vantrel {

namespace {

struct Reference {
    std::string_view text;
    std::size_t length;  // of the reference in the replacement, dollar sign included
};

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// $nn names group nn when the pattern has that many groups; otherwise $n names group n and
// the second digit is literal, as JavaScript reads it.
std::optional<Reference> GroupReference(std::string_view subject, const RegexMatches& matches,
                                        int match, std::string_view digits) {
    const auto groupText = [&](int group, std::size_t length) {
        const auto span = matches.Group(match, group);
        // A group that took no part in the match expands to nothing.
        return Reference{span ? subject.substr(span->begin, span->length()) : std::string_view(),
                         length};
    };
    const int first = digits[0] - '0';
    // With 12 groups, "$12" names group 12 and takes 3 bytes. With 5 groups, 12 is out of range,
    // so group 1 is used and "2" is left as literal text. "$0" names no group and stays literal.
    if (digits.size() > 1 && IsDigit(digits[1])) {
        const int group = first * 10 + (digits[1] - '0');
        if (group >= 1 && group <= matches.GroupCount()) return groupText(group, 3);
    }
    if (first >= 1 && first <= matches.GroupCount()) return groupText(first, 2);
    return std::nullopt;
}

// The reference at the start of tail, which begins with a dollar sign.
std::optional<Reference> ReadReference(std::string_view subject, const RegexMatches& matches,
                                       int match, std::string_view tail) {
    // A dollar sign at the very end of the replacement is literal.
    if (tail.size() < 2) return std::nullopt;
    const RegexMatches::Span whole = *matches.Group(match, 0);
    switch (tail[1]) {
        case '$':
            return Reference{"$", 2};
        case '&':
            return Reference{subject.substr(whole.begin, whole.length()), 2};
        case '`':
            return Reference{subject.substr(0, whole.begin), 2};
        case '\'':
            return Reference{subject.substr(whole.end), 2};
        default:
            if (!IsDigit(tail[1])) return std::nullopt;
            return GroupReference(subject, matches, match, tail.substr(1, 2));
    }
}

void AppendExpansion(std::string& out, std::string_view subject, const RegexMatches& matches,
                     int match, std::string_view replacement) {
    while (!replacement.empty()) {
        const std::size_t dollar = replacement.find('$');
        out.append(replacement.substr(0, dollar));
        if (dollar == std::string_view::npos) return;
        replacement.remove_prefix(dollar);
        const auto reference = ReadReference(subject, matches, match, replacement);
        // Without a reference only the dollar sign is consumed, so the bytes after it are scanned
        // again as ordinary text.
        out.append(reference ? reference->text : "$");
        replacement.remove_prefix(reference ? reference->length : 1);
    }
}

}  // namespace

std::string ReplaceMatches(std::string_view subject, const RegexMatches& matches,
                           std::string_view replacement) {
    std::string out;
    out.reserve(subject.size());
    std::size_t copied = 0;
    for (int match = 0; match < matches.Count(); ++match) {
        const RegexMatches::Span whole = *matches.Group(match, 0);
        // Relies on each match beginning no earlier than the end of the one before, since copied
        // holds the previous match's end.
        out.append(subject.substr(copied, whole.begin - copied));
        AppendExpansion(out, subject, matches, match, replacement);
        copied = whole.end;
    }
    out.append(subject.substr(copied));
    return out;
}

}  // namespace vantrel
