#pragma once

namespace vantrel {

// Sets libcurl up for the run. Call it once at start-up, before the program starts any
// thread: curl's global set-up must not run while another thread may use curl.
void InitHttpLibrary();

}  // namespace vantrel
