#pragma once

#include "http/network_options.h"
#include "workflow/site.h"

namespace vantrel {

// What every exchange of a run shares: where the site is and how to reach it.
struct Session {
    Site site;
    NetworkOptions network{};
};

}  // namespace vantrel
