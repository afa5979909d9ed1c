/*
 * Turns the user's settings into the options that a download and the network layer take.
 */
#include "workflow/run_options.h"

#include <chrono>
#include <cmath>

namespace vantrel {

DownloadOptions DownloadOptionsFrom(const Settings& settings) {
    // A negative pause counts as zero. Seconds become whole milliseconds, rounded to the nearest:
    // 1.5 gives 1500 ms and 0.0004 gives 0.
    const double pauseMilliseconds = std::max(settings.pauseBetweenChapters, 0.0) * 1000.0;
    return DownloadOptions{
        .bookFolder = settings.bookFolders,
        .keepRecord = true,
        .force = false,
        .tags = settings.tags,
        .numberedNames = settings.numberedNames,
        .pauseBetweenChapters = std::chrono::milliseconds(std::llround(pauseMilliseconds)),
    };
}

NetworkOptions NetworkOptionsFrom(const Settings& settings) {
    return NetworkOptions{.proxy = settings.proxy, .maxBytesPerSecond = settings.limitRate};
}

}  // namespace vantrel
