#pragma once

#include <optional>
#include <string>

#include "workflow/activity_progress.h"

namespace vantrel {

// The terminal's lines for a moment of an activity, in UTF-8 and safe to print.

// The line rewritten in place on a terminal: where the activity is and, for the catalogue
// page or a media file, the bytes so far, the speed and the time left; while it waits to
// try again, how long and why.
std::string LiveProgressText(const ActivityProgress& progress,
                             std::optional<double> bytesPerSecond);

// Where the activity is: at the catalogue page, or at chapter i of n, with the chapter's
// number and name. Written once per chapter when standard error is not a terminal.
std::string ActivityPlaceText(const ActivityProgress& progress);

}  // namespace vantrel
