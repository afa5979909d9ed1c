#pragma once

#include <functional>
#include <vector>

#include "workflow/activity_observer.h"

namespace vantrel::test {

// Keeps every progress report, and stops the activity when a test says so.
class RecordingObserver : public ActivityObserver {
public:
    std::vector<ActivityProgress> progress;
    std::function<bool(const ActivityProgress&)> keepGoing = [](const ActivityProgress&) {
        return true;
    };

    bool ShowProgress(const ActivityProgress& activity) override {
        progress.push_back(activity);
        return keepGoing(activity);
    }
};

}  // namespace vantrel::test
