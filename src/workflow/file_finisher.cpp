#include "workflow/file_finisher.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

#include "text/code_page.h"
#include "workflow/file_digest.h"

namespace vantrel {

FileFinisher::FileFinisher(Hooks hooks) : hooks_(std::move(hooks)), thread_([this] { Run(); }) {}

FileFinisher::~FileFinisher() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FileFinisher::Finish(int ticket, std::unique_ptr<PartFile> file,
                          std::optional<ChapterTags> tags, bool describe) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(Job{ticket, std::move(file), std::move(tags), describe});
    }
    changed_.notify_all();
}

std::vector<FileFinisher::Outcome> FileFinisher::TakeOutcomes() {
    const std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

std::vector<FileFinisher::Outcome> FileFinisher::WaitForAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !working_; });
    return std::exchange(outcomes_, {});
}

void FileFinisher::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) break;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        working_ = true;
        lock.unlock();
        Outcome outcome = FinishFile(job);
        job.file.reset();
        if (hooks_.placed && outcome.failure.empty()) hooks_.placed(outcome);
        lock.lock();
        if (waiting_.empty() && hooks_.idle) {
            lock.unlock();
            hooks_.idle();
            lock.lock();
        }
        working_ = false;
        outcomes_.push_back(std::move(outcome));
        changed_.notify_all();
    }
    waiting_.clear();
}

FileFinisher::Outcome FileFinisher::FinishFile(Job& job) {
    PartFile& file = *job.file;
    Outcome outcome{job.ticket, Text(), Text()};
    // Tagging puts a new copy of the file on disk: the data written so far need not go there
    // first, unless the tag cannot be written and that data is what stays.
    bool sealed = file.Seal(/*sync=*/!job.tags);
    if (sealed && job.tags) {
        // A tag that cannot be written costs the chapter its tag, not its file.
        outcome.tagFailure = Utf8ToText(TagChapterFile(file.partPath(), *job.tags));
        if (!outcome.tagFailure.empty()) sealed = file.SyncSealed();
    }
    if (!sealed || !file.Place()) {
        outcome.failure = file.error();
        outcome.detail = file.detail();
        return outcome;
    }
    if (!job.describe) return outcome;
    // Untagged, the file holds the bytes that were digested as they were written.
    if (!job.tags || !outcome.tagFailure.empty()) {
        if (std::string digest = file.TakeDigest(); !digest.empty()) {
            outcome.size = file.size();
            outcome.sha256 = std::move(digest);
            return outcome;
        }
    }
    std::error_code unreadable;
    struct stat entry {};
    if (::fstatat(file.folder().descriptor(), file.finalName().c_str(), &entry,
                  AT_SYMLINK_NOFOLLOW) == 0) {
        outcome.size = entry.st_size;
    }
    outcome.sha256 = FileSha256(file.folder(), file.finalName(), unreadable).value_or("");
    return outcome;
}

}  // namespace vantrel
