/*
 * Runs the command-line program as a child through the CliTest fixture and checks what it prints
 * and returns. A bad command line must give status 2, nothing on standard output and exactly one
 * line on standard error that starts with the program name. Help and version requests go to
 * standard output with status 0. Help must name each download option and give an example where a
 * value is asked for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/cli_test_fixture.h"
#include "vantrel_version.h"

namespace vantrel::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::StartsWith;

using UsageTest = CliTest;

TEST_F(UsageTest, ABadCommandLineIsOneLineOnStandardErrorAndStatusTwo) {
    // Never fetched: a usage error is found before anything is.
    const std::string address = "http://127.0.0.1:9/yousheng/disp_1.htm";
    // The cases cover missing, extra and unknown arguments, and addresses that are not http or
    // have no host. They also cover chapter numbers that are zero, negative, fractional,
    // hexadecimal, empty or outside a 32-bit int, more than one way of choosing chapters, and
    // malformed proxy, rate, pause and tag values.
    const std::vector<std::string> cases[] = {
        {},
        {"fetch", address},
        {"--bogus"},
        {"list"},
        {"list", address, "--bogus"},
        {"list", address, "--all"},
        {"config", address},
        {"list", "ftp://127.0.0.1/yousheng/disp_1.htm"},
        {"list", "127.0.0.1/yousheng/disp_1.htm"},
        {"list", "https://"},
        {"download", address},
        {"download", address, "1"},
        {"download", address, "1", "3", "4"},
        {"download", address, "1", "3", "--folder"},
        {"download", address, "1", "3", "--folder", ""},
        {"download", address, "0", "3"},
        {"download", address, "-1", "3"},
        {"download", address, "1.5", "3"},
        {"download", address, "1", "3x"},
        {"download", address, "", "3"},
        {"download", address, "0x10", "20"},
        {"download", address, "1", "2147483648"},
        {"download", address, "1", "-2147483649"},
        {"download", address, "99999999999999999999", "1"},
        // Which chapters: exactly one way, and a batch only with a list.
        {"download", address, "1", "3", "--all"},
        {"download", address, "1", "3", "--chapters", "1"},
        {"download", address, "--all", "--chapters", "1"},
        {"download", "--all"},
        {"download", "--batch-file", "books.txt", address, "--all"},
        {"download", "--batch-file", "books.txt"},
        {"download", address, "--chapters", ""},
        {"download", address, "--chapters", "5-x"},
        {"download", address, "--chapters", "0"},
        {"download", address, "--chapters", "9-5"},
        {"download", address, "--chapters", "1,,2"},
        // Settings given as options.
        {"download", address, "--all", "--proxy", "ftp://127.0.0.1:21"},
        {"download", address, "--all", "--proxy", "http://"},
        {"download", address, "--all", "--proxy", "http://a b"},
        {"list", address, "--proxy", "gopher://127.0.0.1"},
        {"download", address, "--all", "--limit-rate", "fast"},
        {"download", address, "--all", "--limit-rate", "-5K"},
        {"download", address, "--all", "--limit-rate", "99999999999G"},
        {"download", address, "--all", "--pause", "-1"},
        {"download", address, "--all", "--pause", "soon"},
        {"download", address, "--all", "--pause", "nan"},
        {"download", address, "--all", "--pause", "1e9"},
        {"download", address, "--all", "--tags", "--no-tags"},
        {"download", address, "--all", "--folder", ""},
    };
    for (const std::vector<std::string>& arguments : cases) {
        // Printing the whole argument list names the failing case, since one loop checks all of
        // them.
        const std::string shown = testing::PrintToString(arguments);
        const ChildOutcome run = Run(arguments);
        EXPECT_EQ(run.exitStatus, 2) << shown;
        EXPECT_THAT(run.out, IsEmpty()) << shown;
        EXPECT_THAT(run.err, StartsWith("vantrel-cli: ")) << shown;
        // Counting line feeds checks that the error is one line ending in a line feed, and not a
        // usage text spread over several lines.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << run.err;
    }
}

// The same wording must appear both in the error for chapter 0 and in the download help.
TEST_F(UsageTest, ChaptersAreSaidToBeNumberedFromOne) {
    const ChildOutcome run = Run({"download", "http://127.0.0.1:9/disp_1.htm", "0", "3"});
    EXPECT_THAT(run.err, HasSubstr("chapters are numbered from 1"));
    EXPECT_THAT(Run({"download", "--help"}).out, HasSubstr("chapters are numbered from 1"));
}

TEST_F(UsageTest, HelpAndVersionGoToStandardOutput) {
    const ChildOutcome help = Run({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: vantrel-cli"));
    EXPECT_THAT(help.out, HasSubstr("download"));
    EXPECT_THAT(help.err, IsEmpty());

    const ChildOutcome commandHelp = Run({"download", "--help"});
    EXPECT_EQ(commandHelp.exitStatus, 0);
    EXPECT_THAT(commandHelp.out, HasSubstr("vantrel-cli download [OPTIONS] [URL] [FIRST] [END]"));
    // Every option says what it does with an example where a value is asked for.
    for (const char* option :
         {"--chapters LIST", "5-7,9,12-", "--all", "--batch-file FILE", "--force", "--json",
          "--quiet", "--folder DIR", "--flat", "--numbered", "--tags", "--no-tags",
          "--pause SECONDS", "--pause 1.5", "--proxy URL", "--proxy ''", "--limit-rate RATE",
          "500K"}) {
        EXPECT_THAT(commandHelp.out, HasSubstr(option));
    }
    // The list and config commands share the setting options, so their help must show them too.
    EXPECT_THAT(Run({"list", "--help"}).out, HasSubstr("--proxy URL"));
    EXPECT_THAT(Run({"config", "--help"}).out, HasSubstr("--limit-rate RATE"));

    const ChildOutcome version = Run({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // The exact line is built from kVersion, and the pattern then holds kVersion itself to three
    // dotted numbers.
    EXPECT_EQ(version.out, std::string("vantrel-cli ") + kVersion + "\n");
    EXPECT_THAT(version.out, MatchesRegex("vantrel-cli [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

}  // namespace
}  // namespace vantrel::test
