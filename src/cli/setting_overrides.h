#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "workflow/settings.h"

namespace vantrel {

// What the command line says about the settings for this run only: each option given wins
// over the settings file, and the file is never written.
struct SettingOverrides {
    std::optional<std::filesystem::path> folder;  // --folder DIR
    bool flat = false;                            // --flat: no folder of its own per book
    bool numbered = false;                        // --numbered
    std::optional<bool> tags;                     // --tags or --no-tags
    std::optional<std::string> proxy;             // --proxy URL; empty: no proxy at all
    std::optional<std::int64_t> limitRate;        // --limit-rate RATE, bytes per second
    std::optional<double> pause;                  // --pause SECONDS

    bool operator==(const SettingOverrides&) const = default;
};

// settings as this run uses them.
Settings WithOverrides(Settings settings, const SettingOverrides& overrides);

}  // namespace vantrel
