#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vantrel {

// The settings dialog's text fields: how a value is written into its field, and how the
// field's text is read back, or why it cannot be. A problem is a short reason in the user's
// words, shown beside the field; empty when the text is fine.
template <class Value>
struct FieldReading {
    Value value{};
    QString problem{};
};

// The download folder: an absolute path, or one that starts with "~/" for the home folder.
// A folder that does not exist yet is fine (it is made when a download needs it); a file
// of that name is not.
FieldReading<std::filesystem::path> ReadFolderField(const QString& text);

// The proxy: an empty field takes the proxy the environment names (http_proxy, all_proxy,
// as curl does), 无 means no proxy at all, anything else is the proxy's address.
inline const QString kNoProxyWord = QStringLiteral("无");
QString ProxyFieldText(const std::optional<std::string>& proxy);
FieldReading<std::optional<std::string>> ReadProxyField(const QString& text);
// Why address cannot serve as a proxy: it needs the scheme http, https, socks5 or socks5h
// and a host. Empty when it can.
QString ProxyAddressProblem(const QString& address);

// The speed limit, a number and a unit; 0 or an empty field: no limit.
enum class RateUnit { kKilobytes, kMegabytes };
struct RateFieldText {
    QString number;
    RateUnit unit = RateUnit::kKilobytes;
};
RateFieldText LimitRateFieldText(std::int64_t bytesPerSecond);
FieldReading<std::int64_t> ReadLimitRateField(const QString& number, RateUnit unit);

// The pause between chapters in seconds; an empty field: none.
QString PauseFieldText(double seconds);
FieldReading<double> ReadPauseField(const QString& text);

}  // namespace vantrel
