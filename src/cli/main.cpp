#include <cstdio>
#include <exception>

#include "cli/cli_run.h"
#include "cli/exit_status.h"

int main(int argc, char** argv) {
    try {
        return vantrel::RunCli(argc, argv);
    } catch (const std::exception& error) {
        // Whatever went wrong, a script gets a reason and a status rather than a core dump.
        std::fprintf(stderr, "vantrel-cli: %s\n", error.what());
        return vantrel::kExitFailure;
    }
}
