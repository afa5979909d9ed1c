#include "text/regex_matches.h"

namespace vantrel {

namespace {

// Matches written one after another from one anchor: reading a match decodes on average
// half a run before it, and each run costs an anchor.
constexpr int kMatchesPerRun = 16;
// A new run goes into a new chunk once its chunk has this many bytes.
constexpr std::size_t kChunkBytes = 64 * 1024;

// A signed difference as a number that is small when the difference is near 0.
std::uint64_t Zigzag(std::int64_t difference) {
    return (static_cast<std::uint64_t>(difference) << 1) ^
           static_cast<std::uint64_t>(difference >> 63);
}

std::int64_t Unzigzag(std::uint64_t number) {
    return static_cast<std::int64_t>(number >> 1) ^ -static_cast<std::int64_t>(number & 1);
}

}  // namespace

// Reads the matches of a run in order: the figures of each match, then its groups. The
// differences of begin, end and first index are taken modulo 2^32, as they were written.
class RegexMatches::Reader {
public:
    Reader(const char* at, Anchor anchor) : at_(at), anchor_(anchor) {}

    void ReadMatch() {
        anchor_.begin += static_cast<std::uint32_t>(ReadNumber());
        end_ = anchor_.begin + static_cast<std::uint32_t>(ReadNumber());
        anchor_.firstIndex += static_cast<std::uint32_t>(ReadNumber());
    }

    // The next group of the match read last.
    std::optional<Span> ReadGroup() {
        const std::uint64_t where = ReadNumber();
        if (where == 0) return std::nullopt;
        const auto begin = static_cast<std::uint32_t>(anchor_.begin + Unzigzag(where - 1));
        return Span{begin, begin + static_cast<std::uint32_t>(ReadNumber())};
    }

    Span whole() const { return {anchor_.begin, end_}; }
    std::uint32_t firstIndex() const { return anchor_.firstIndex; }

private:
    // Seven bits a byte, the lowest first; a byte below 0x80 is the last.
    std::uint64_t ReadNumber() {
        std::uint64_t number = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at_++);
            number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return number;
        }
    }

    const char* at_;
    Anchor anchor_;
    std::uint32_t end_ = 0;
};

void RegexMatches::AppendNumber(std::uint64_t number) {
    std::string& chunk = chunks_.back();
    for (; number >= 0x80; number >>= 7) chunk.push_back(static_cast<char>(number | 0x80));
    chunk.push_back(static_cast<char>(number));
}

// A group is written as where it begins from its match's begin (it may lie before it, in a
// lookbehind) and its length; 0 for one that took no part.
void RegexMatches::Add(std::span<const std::uint32_t> offsets, std::uint32_t firstIndex) {
    if (count_ % kMatchesPerRun == 0) StartRun();
    const std::uint32_t begin = offsets[0];
    AppendNumber(begin - last_.begin);
    AppendNumber(offsets[1] - begin);
    AppendNumber(firstIndex - last_.firstIndex);
    for (int group = 1; group <= groupCount_; ++group) {
        const std::uint32_t groupBegin = offsets[2 * group];
        if (groupBegin == kUnset) {
            AppendNumber(0);
            continue;
        }
        AppendNumber(1 + Zigzag(std::int64_t{groupBegin} - std::int64_t{begin}));
        AppendNumber(offsets[2 * group + 1] - groupBegin);
    }
    last_ = {.begin = begin, .firstIndex = firstIndex};
    ++count_;
}

void RegexMatches::StartRun() {
    if (chunks_.empty() || chunks_.back().size() >= kChunkBytes) {
        chunks_.emplace_back().reserve(kChunkBytes);
    }
    runs_.push_back({.chunk = static_cast<std::uint32_t>(chunks_.size() - 1),
                     .offset = static_cast<std::uint32_t>(chunks_.back().size()),
                     .anchor = last_});
}

RegexMatches::Reader RegexMatches::ReaderAt(int match) const {
    const Run& run = runs_[match / kMatchesPerRun];
    Reader reader(chunks_[run.chunk].data() + run.offset, run.anchor);
    for (int before = match % kMatchesPerRun; before > 0; --before) {
        reader.ReadMatch();
        for (int group = 1; group <= groupCount_; ++group) reader.ReadGroup();
    }
    reader.ReadMatch();
    return reader;
}

std::optional<RegexMatches::Span> RegexMatches::Group(int match, int group) const {
    if (match < 0 || match >= Count() || group < 0 || group > groupCount_) return std::nullopt;
    Reader reader = ReaderAt(match);
    if (group == 0) return reader.whole();
    for (int before = 1; before < group; ++before) reader.ReadGroup();
    return reader.ReadGroup();
}

std::uint32_t RegexMatches::FirstIndex(int match) const { return ReaderAt(match).firstIndex(); }

}  // namespace vantrel
