#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/text.h"

namespace vantrel {

// What became of one chapter of a download, or of a run of chapters the book does not list.
struct ChapterOutcome {
    enum class Status {
        kSaved,      // its file is in place
        kFailed,     // reason says why
        kSkipped,    // already saved by an earlier run
        kNotListed,  // the book has no such chapter
        kStopped,    // the user stopped the download while it was being fetched
    };
    int number = 0;
    // The same as number, but for a run of chapters the book does not list, which a range
    // reaching far beyond the book makes one outcome instead of millions: run chapters from
    // number to lastNumber, which wraps at 32 bits like every chapter number.
    int lastNumber = 0;
    int run = 1;
    Text name{};
    Status status = Status::kSaved;
    std::string fileName{};  // as saved, in UTF-8; empty when no file was saved
    // Whether an earlier chapter of the run held the chapter's own file name, so that this
    // one went under fileName instead.
    bool sharedName = false;
    std::int64_t bytes = 0;
    Text reason{};  // in the user's words
    Text detail{};  // the network library's or the system's own words, when there are any
    // Why a saved chapter carries no tag though tags were asked for; empty otherwise.
    Text tagFailure{};

    bool operator==(const ChapterOutcome&) const = default;
};

// Why a download fetched nothing at all.
struct DownloadFailure {
    enum class Kind {
        kFolder,  // the folder cannot be made or written in
        kBusy,    // another run is downloading into the same folder
        kRecord,  // the folder's record cannot be read or written
    };
    Kind kind = Kind::kFolder;
    Text reason{};
    Text detail{};

    bool operator==(const DownloadFailure&) const = default;
};

struct DownloadResult {
    std::filesystem::path folder;  // where the chapters went: the book's own folder, if any
    std::optional<DownloadFailure> failure;
    // One outcome per chapter asked for, in the order they were asked for.
    std::vector<ChapterOutcome> chapters;
    bool stopped = false;
    // Something the user should hear once though the download went on, such as a damaged
    // record that was set aside; empty when there is nothing.
    Text notice{};

    // The chapters whose outcome has that status.
    std::int64_t Count(ChapterOutcome::Status status) const;
    // Whether every chapter asked for is on disk, fetched now or earlier.
    bool complete() const;

    bool operator==(const DownloadResult&) const = default;
};

}  // namespace vantrel
