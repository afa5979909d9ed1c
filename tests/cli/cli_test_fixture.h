#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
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
    using Environment = std::vector<std::pair<std::string, std::string>>;

    FixtureSite& StartSite(FixtureBook book) {
        site_ = std::make_unique<FixtureSite>(std::move(book));
        return *site_;
    }

    // The proxy variables are cleared unless environment sets them, so that the machine's
    // own never route the test's requests elsewhere.
    ChildOptions Options(std::vector<std::string> arguments,
                         const Environment& environment = {}) const {
        const std::string noHost = "127.0.0.1:" + std::to_string(UnusedPort());
        arguments.insert(arguments.begin(), VANTREL_CLI_PATH);
        ChildOptions options{
            .arguments = std::move(arguments),
            .environment = {{"HOME", home().string()},
                            {"XDG_CONFIG_HOME", (home() / ".config").string()},
                            {"VANTREL_WEB_HOST", site_ ? site_->webHost() : noHost},
                            {"VANTREL_MEDIA_HOST", site_ ? site_->mediaHost() : noHost}},
        };
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                 "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
            options.environment.emplace_back(name, "");
        }
        for (const auto& variable : environment) options.environment.push_back(variable);
        return options;
    }

    ChildOutcome Run(std::vector<std::string> arguments,
                     const Environment& environment = {}) const {
        return RunChild(Options(std::move(arguments), environment));
    }

    // Writes the settings file the window would write, which every run then reads.
    std::filesystem::path WriteSettings(const std::string& toml) const {
        const std::filesystem::path file = home() / ".config" / "vantrel" / "vantrel.toml";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << toml;
        return file;
    }

    FixtureSite& site() const { return *site_; }
    std::string url() const { return site_->CatalogueUrl(); }
    const std::filesystem::path& home() const { return home_.path(); }
    // Where the window saves, and so vantrel-cli without --folder.
    std::filesystem::path DefaultFolder() const { return home() / "Downloads" / "yousheng"; }
    // The sample book's own folder inside a download folder.
    static std::filesystem::path BookFolder(const std::filesystem::path& folder) {
        return folder / "三国演义";
    }

private:
    std::unique_ptr<FixtureSite> site_;
    TemporaryFolder home_;
};

}  // namespace vantrel::test
