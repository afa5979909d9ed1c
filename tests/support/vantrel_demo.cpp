// Starts a local copy of the book site with a sample book, then a program pointed at it, so
// the whole tool can be tried without the internet: Vantrel's window, or the command given
// on the command line, such as a shell to try vantrel-cli in ($VANTREL_DEMO_URL names the
// book). The site stops when that program ends.

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/fixture_site.h"

extern char** environ;

namespace {

// Enough that the window's starting range, 200 to 210, downloads ten chapters.
constexpr int kChapters = 220;
// Short chapters keep the site small and quick to start: 32 KB each, which at this pace
// still takes a third of a second, so the progress of each can be watched.
constexpr double kSecondsPerChapter = 2.0;
constexpr std::int64_t kMediaBytesPerSecond = 100'000;

int Run(char* const argv[]) {
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ)) {
        std::fprintf(stderr, "Cannot start %s: %s\n", argv[0], std::strerror(error));
        return EXIT_FAILURE;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    vantrel::test::FixtureSite site(vantrel::test::SampleBook(kChapters, kSecondsPerChapter));
    site.ThrottleMedia(kMediaBytesPerSecond);
    setenv("VANTREL_WEB_HOST", site.webHost().c_str(), 1);
    setenv("VANTREL_MEDIA_HOST", site.mediaHost().c_str(), 1);
    setenv("VANTREL_DEMO_URL", site.CatalogueUrl().c_str(), 1);
    if (argc > 1) {
        std::printf(
            "Demo book site running: %s (in $VANTREL_DEMO_URL), %d chapters.\n"
            "Try: vantrel-cli list \"$VANTREL_DEMO_URL\"\n",
            site.CatalogueUrl().c_str(), kChapters);
        std::fflush(stdout);
        return Run(argv + 1);
    }
    std::printf(
        "Demo book site running: %s\n"
        "Press 查询 to list its %d chapters, then 下载; files go to the folder \"yousheng\"\n"
        "in your download directory.\n",
        site.CatalogueUrl().c_str(), kChapters);
    std::fflush(stdout);
    char* window[] = {const_cast<char*>(VANTREL_APP_PATH), nullptr};
    return Run(window);
}
