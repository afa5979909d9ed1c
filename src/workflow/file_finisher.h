#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "text/text.h"
#include "workflow/part_file.h"

namespace vantrel {

// Finishes downloaded files on a thread of its own: the data to disk, the rename into
// place, the folder to disk. Waiting for the disk after every chapter would add its time
// to the download's; here the next chapter downloads meanwhile.
class FileFinisher {
public:
    struct Outcome {
        int ticket;
        Text failure;  // empty when the file is in place
        Text detail;   // the system's own words on the failure
    };

    FileFinisher();
    // Abandons the files not yet started on (their part files are removed) and waits for
    // the one being finished.
    ~FileFinisher();
    FileFinisher(const FileFinisher&) = delete;
    FileFinisher& operator=(const FileFinisher&) = delete;

    // Takes the file over; its outcome comes back under ticket.
    void Finish(int ticket, std::unique_ptr<PartFile> file);
    // The outcomes that came since the last call, without waiting.
    std::vector<Outcome> TakeOutcomes();
    // Waits until every file handed over is finished, then returns the outcomes.
    std::vector<Outcome> WaitForAll();

private:
    struct Job {
        int ticket;
        std::unique_ptr<PartFile> file;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    bool working_ = false;
    bool stopping_ = false;
    std::vector<Outcome> outcomes_;
    std::thread thread_;  // last, so it starts once everything it uses exists
};

}  // namespace vantrel
