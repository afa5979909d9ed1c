#include "text/regex_object.h"

#include <string_view>
#include <utility>
#include <vector>

#include "text/code_page.h"
#include "text/regex_matches.h"
#include "text/regex_replacement.h"
#include "text/regex_search.h"
#include "text/shared_text.h"
#include "text/text_between.h"
#include "text/text_search.h"

namespace vantrel {

namespace {

constexpr int kTextNotFound = -2;

}  // namespace

// Everything one Create produced. A fresh object holds an empty one, which reads as no
// pattern and no matches.
struct RegexObject::Search {
    bool ignoreCase = true;
    Text pattern;
    SharedText subject;
    std::optional<RegexMatches> matches;  // none for an invalid pattern or a search given up

    std::optional<RegexMatches::Span> Group(int match, int group) const {
        return matches ? matches->Group(match - 1, group) : std::nullopt;
    }

    Text Piece(int match, int group, int* position) const {
        const auto span = Group(match, group);
        if (!span) {
            if (position) *position = kTextNotFound;
            return Text();
        }
        Text piece(subject.text().view().substr(span->begin, span->length()));
        if (position) *position = BytePosition(match, piece);
        return piece;
    }

    // The engine gives a match's offset in characters, which is taken as a byte position to
    // search the subject for the piece from. A GBK character has at least as many bytes as
    // UTF-16 units, so the search starts at or before the match and finds it unless an
    // equal text begins in between. A group has no offset of its own and is searched for
    // from its match's offset.
    int BytePosition(int match, const Text& piece) const {
        const auto firstIndex = static_cast<int>(matches->FirstIndex(match - 1));
        const int found = FindText(subject, piece, firstIndex, ignoreCase);
        return found == -1 ? kTextNotFound : found - 1;
    }
};

RegexObject::RegexObject() : search_(std::make_unique<Search>()) {}

RegexObject::~RegexObject() = default;

bool RegexObject::Create(const Text& pattern, const Text& subject,
                         std::optional<bool> caseSensitive, std::optional<bool> multiline,
                         std::optional<bool> global, std::optional<bool> quoteToken) {
    CreateEach({{*this, pattern, caseSensitive, multiline, global, quoteToken}},
               RegexSubject(SharedText(subject)));
    return search_->matches.has_value();
}

void RegexObject::CreateEach(std::initializer_list<Creation> creations, RegexSubject subject) {
    std::vector<Text> utf8Patterns;
    std::vector<RegexQuery> queries;
    utf8Patterns.reserve(creations.size());
    queries.reserve(creations.size());
    for (const Creation& creation : creations) {
        const RegexOptions options{.ignoreCase = !creation.caseSensitive.value_or(false),
                                   .multiline = creation.multiline.value_or(true),
                                   .global = creation.global.value_or(true)};
        // The earlier search goes first, so that its matches and subject are not held while
        // the next one runs.
        creation.object.Reset();
        Search& search = *creation.object.search_;
        search.ignoreCase = options.ignoreCase;
        search.pattern = creation.quoteToken.value_or(false) ? ResolveQuoteTokens(creation.pattern)
                                                             : creation.pattern;
        search.subject = subject.text();
        utf8Patterns.push_back(AnsiToUtf8(search.pattern));
        queries.push_back({.pattern = utf8Patterns.back().view(), .options = options});
    }
    std::vector<std::optional<RegexMatches>> results = FindMatches(queries, subject);
    auto result = results.begin();
    for (const Creation& creation : creations) {
        creation.object.search_->matches = std::move(*result++);
    }
}

void RegexObject::Reset() { search_ = std::make_unique<Search>(); }

Text RegexObject::Pattern() const { return search_->pattern; }

Text RegexObject::Replace(const Text& replacement) const {
    if (!search_->matches) return Text();
    return Text(
        ReplaceMatches(search_->subject.text().view(), *search_->matches, replacement.view()));
}

int RegexObject::MatchCount() const { return search_->matches ? search_->matches->Count() : 0; }

Text RegexObject::MatchText(int match, int* position) const {
    return search_->Piece(match, 0, position);
}

std::optional<RegexObject::ByteSpan> RegexObject::SubmatchSpan(int match, int submatch) const {
    if (submatch < 1) return std::nullopt;
    const auto span = search_->Group(match, submatch);
    if (!span) return std::nullopt;
    return ByteSpan{.offset = span->begin, .length = span->length()};
}

Text RegexObject::SubmatchText(int match, int submatch, int* position) const {
    // Group 0 is the whole match, which no submatch number may reach.
    constexpr int kNoGroup = -1;
    return search_->Piece(match, submatch >= 1 ? submatch : kNoGroup, position);
}

int RegexObject::SubmatchCount() const {
    return MatchCount() > 0 ? search_->matches->GroupCount() : 0;
}

}  // namespace vantrel
