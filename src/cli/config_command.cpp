/*
 * Prints the config command's report: the settings file path, each setting in effect, and the
 * proxy requests to the web and media hosts would use, with what chose it. Proxy URLs pass through
 * WithoutPassword, and every value goes through PrintableText before printing. The proxy source is
 * worked out by calling ChooseProxy, then reading the proxy and no_proxy environment variables in
 * turn.
 */
#include "cli/config_command.h"

#include <stdlib.h>

#include <sstream>
#include <string_view>
#include <system_error>

#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "http/proxy_choice.h"
#include "http/url_parts.h"
#include "text/code_page.h"
#include "workflow/byte_rate.h"
#include "workflow/run_options.h"

namespace vantrel {

namespace {

std::string YesNo(bool value) { return value ? "true" : "false"; }

std::string ProxySetting(const std::optional<std::string>& proxy) {
    // An unset proxy leaves the choice to the environment, while an empty one means none; the two
    // print differently.
    if (!proxy) return "（环境变量）";
    if (proxy->empty()) return "无";
    return WithoutPassword(*proxy);
}

std::string Seconds(double seconds) {
    std::ostringstream text;
    // Default stream formatting: 1.5 prints as 1.5 and 2 as 2, without trailing zeros.
    text << seconds;
    return text.str();
}

// The variable a proxy came from, in the order ChooseProxy reads them; empty when none set
// it (no proxy, or one from the options).
std::string VariableNaming(const std::string& proxy, bool https) {
    const char* const httpsNames[] = {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
    const char* const httpNames[] = {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"};
    for (const char* name : https ? httpsNames : httpNames) {
        const char* value = ::getenv(name);
        // The first variable that is set and non-empty decides. It is named only when its value
        // equals the chosen proxy; otherwise nothing is named, even if a later variable matches.
        if (value && *value) return value == proxy ? name : "";
    }
    return {};
}

bool NoProxyNames(std::string_view host) {
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* value = ::getenv(name);
        // Lower-case no_proxy is used when set and non-empty; NO_PROXY is read only otherwise.
        if (value && *value) return NoProxyListNames(value, host);
    }
    return false;
}

// How the exchanges with url reach it: "无" or the proxy, and what chose it.
std::string ProxyInEffect(const NetworkOptions& network, const std::string& url, bool https) {
    const std::string proxy = ChooseProxy(network, url);
    // A proxy from the settings or options is reported as such without reading the environment. An
    // empty choice then means none was set.
    if (network.proxy) {
        return proxy.empty() ? "无（设置或 --proxy）"
                             : WithoutPassword(proxy) + "（设置或 --proxy）";
    }
    if (!proxy.empty()) {
        const std::string variable = VariableNaming(proxy, https);
        return WithoutPassword(proxy) + (variable.empty() ? "" : "（环境变量 " + variable + "）");
    }
    // Only the host is needed to test it against the no_proxy list.
    const std::string host = TextToUtf8(UrlHost(Utf8ToText(url), false, false));
    return NoProxyNames(host) ? "无（no_proxy 含此主机）" : "无";
}

}  // namespace

std::string WithoutPassword(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    const std::size_t start = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const std::size_t at = url.find('@', start);
    const std::size_t slash = url.find('/', start);
    // An '@' after the first '/' is in the path, not in user information, so the url is kept as it
    // is.
    if (at == std::string::npos || (slash != std::string::npos && slash < at)) return url;
    const std::size_t colon = url.find(':', start);
    // A user with no ':' before the '@' has no password to mask.
    if (colon == std::string::npos || colon > at) return url;
    return url.substr(0, colon + 1) + "***" + url.substr(at);
}

int RunConfig(const std::filesystem::path& settingsFile, const Settings& settings,
              const Session& session, std::ostream& out) {
    std::error_code error;
    // exists with an error_code does not throw; an unreadable path returns false and is reported
    // as missing.
    if (!std::filesystem::exists(settingsFile, error)) out << "# 设置文件不存在，使用默认设置\n";
    const NetworkOptions network = NetworkOptionsFrom(settings);
    // The web host is reached by https and the media host by http, matching the https flag each is
    // passed with below.
    const std::string webUrl = "https://" + TextToUtf8(session.site.webHost) + "/";
    const std::string mediaUrl = "http://" + TextToUtf8(session.site.mediaHost) + "/";
    const std::pair<const char*, std::string> lines[] = {
        {"settings_file", settingsFile.string()},
        {"download_folder", settings.downloadFolder.string()},
        {"book_folders", YesNo(settings.bookFolders)},
        {"tags", YesNo(settings.tags)},
        {"numbered_names", YesNo(settings.numberedNames)},
        {"proxy", ProxySetting(settings.proxy)},
        {"limit_rate", FormatByteRate(settings.limitRate)},
        {"pause_between_chapters", Seconds(settings.pauseBetweenChapters)},
        {"web_proxy", ProxyInEffect(network, webUrl, true)},
        {"media_proxy", ProxyInEffect(network, mediaUrl, false)},
    };
    // Values are made printable before output, since paths and proxies can hold any characters.
    for (const auto& [key, value] : lines) out << key << " = " << PrintableText(value) << '\n';
    return kExitSuccess;
}

}  // namespace vantrel
