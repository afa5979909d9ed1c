#pragma once

namespace vantrel {

// vantrel-cli from its command line to its exit status.
int RunCli(int argc, const char* const* argv);

}  // namespace vantrel
