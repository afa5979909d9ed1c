#include "workflow/file_finisher.h"

#include <utility>

namespace vantrel {

FileFinisher::FileFinisher() : thread_([this] { Run(); }) {}

FileFinisher::~FileFinisher() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FileFinisher::Finish(int ticket, std::unique_ptr<PartFile> file) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(Job{ticket, std::move(file)});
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
        Outcome outcome{job.ticket, Text(), Text()};
        if (!job.file->Commit()) {
            outcome.failure = job.file->error();
            outcome.detail = job.file->detail();
        }
        job.file.reset();
        lock.lock();
        working_ = false;
        outcomes_.push_back(std::move(outcome));
        changed_.notify_all();
    }
    waiting_.clear();
}

}  // namespace vantrel
