#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"

namespace vantrel::test {

// The built vantrel-cli run as a process against a local book site, with a home directory
// of its own, so that its download folder lies in there. Without a site its hosts name a
// local port nothing listens on: no run can reach beyond this machine.
class CliTest : public testing::Test {
protected:
    FixtureSite& StartSite(FixtureBook book) {
        site_ = std::make_unique<FixtureSite>(std::move(book));
        return *site_;
    }

    ChildOptions Options(std::vector<std::string> arguments) const {
        const std::string noHost = "127.0.0.1:" + std::to_string(UnusedPort());
        arguments.insert(arguments.begin(), VANTREL_CLI_PATH);
        return ChildOptions{
            .arguments = std::move(arguments),
            .environment = {{"HOME", home().string()},
                            {"XDG_CONFIG_HOME", (home() / ".config").string()},
                            {"VANTREL_WEB_HOST", site_ ? site_->webHost() : noHost},
                            {"VANTREL_MEDIA_HOST", site_ ? site_->mediaHost() : noHost}},
        };
    }

    ChildOutcome Run(std::vector<std::string> arguments) const {
        return RunChild(Options(std::move(arguments)));
    }

    FixtureSite& site() const { return *site_; }
    std::string url() const { return site_->CatalogueUrl(); }
    const std::filesystem::path& home() const { return home_.path(); }
    // Where the window saves, and so vantrel-cli without --folder.
    std::filesystem::path DefaultFolder() const { return home() / "Downloads" / "yousheng"; }

private:
    std::unique_ptr<FixtureSite> site_;
    TemporaryFolder home_;
};

}  // namespace vantrel::test
