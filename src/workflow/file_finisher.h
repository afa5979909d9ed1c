#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "text/text.h"
#include "workflow/chapter_tags.h"
#include "workflow/part_file.h"

namespace vantrel {

// Finishes downloaded files on a thread of its own: the data to disk, the tags when asked
// for, the rename into place, the folder to disk, and the digest of what is there. Waiting
// for the disk after every chapter would add its time to the download's; here the next
// chapter downloads meanwhile.
class FileFinisher {
public:
    struct Outcome {
        int ticket;
        Text failure;  // empty when the file is in place
        Text detail;   // the system's own words on the failure
        // Why the file was placed without the tags it was given; empty otherwise.
        Text tagFailure{};
        // Of the file in place, tags included, when asked for (Finish's describe); the digest
        // is empty when the file could not be read.
        std::int64_t size = 0;
        std::string sha256{};
    };

    // Work of the caller's, done on the finisher's thread: placed after a file is in place
    // and before its outcome is handed back; idle whenever no file is waiting, so that work
    // for many files (such as saving a record of them) is done once when files come fast.
    struct Hooks {
        std::function<void(const Outcome&)> placed;
        std::function<void()> idle;
    };

    explicit FileFinisher(Hooks hooks = {});
    // Abandons the files not yet started on (their part files are removed) and waits for
    // the one being finished.
    ~FileFinisher();
    FileFinisher(const FileFinisher&) = delete;
    FileFinisher& operator=(const FileFinisher&) = delete;

    // Takes the file over; its outcome comes back under ticket. With tags, they are written
    // into the file once it is whole on disk and before it takes its final name, so that a
    // file is never placed half tagged.
    // With describe, the outcome says the size and the digest of the file in place.
    void Finish(int ticket, std::unique_ptr<PartFile> file,
                std::optional<ChapterTags> tags = std::nullopt, bool describe = false);
    // The outcomes that came since the last call, without waiting.
    std::vector<Outcome> TakeOutcomes();
    // Waits until every file handed over is finished, then returns the outcomes.
    std::vector<Outcome> WaitForAll();

private:
    struct Job {
        int ticket;
        std::unique_ptr<PartFile> file;
        std::optional<ChapterTags> tags;
        bool describe = false;
    };
    void Run();
    static Outcome FinishFile(Job& job);

    const Hooks hooks_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    bool working_ = false;
    bool stopping_ = false;
    std::vector<Outcome> outcomes_;
    std::thread thread_;  // last, so it starts once everything it uses exists
};

}  // namespace vantrel
