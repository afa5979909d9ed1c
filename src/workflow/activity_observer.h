#pragma once

#include <string>

#include "http/stop_signal.h"
#include "workflow/activity_progress.h"

namespace vantrel {

// Whoever runs a query or a download and wants to see it go: a window, a terminal, a test.
// It sees progress and may stop the activity, and nothing else: what the activity found
// comes back as its result.
class ActivityObserver {
public:
    virtual ~ActivityObserver() = default;

    // Called often while an activity runs; false when the user asked to stop it.
    virtual bool ShowProgress(const ActivityProgress& progress) = 0;

    // An observer whose user can stop an activity from another thread hands out the signal
    // it raises then, so that transfers and pauses end at once instead of at the next
    // progress report; none otherwise.
    virtual const StopSignal* stopSignal() { return nullptr; }

    // A chapter's file is in place, under fileName (UTF-8) in the download's folder.
    virtual void ChapterSaved(int /*number*/, const std::string& /*fileName*/) {}
};

}  // namespace vantrel
