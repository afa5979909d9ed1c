/*
 * Converts between stored settings and the text the dialog's fields show. Each Read function trims
 * the field, refuses what cannot be used with a reason for the user, and otherwise returns the
 * value; each Text function writes a value back in a form its Read function accepts. The numeric
 * fields share one reader, so an empty field reads as 0 in each.
 */
#include "app/settings_fields.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

namespace vantrel {

namespace {

// Binary units: 1 KB/s is 1024 bytes per second.
constexpr std::int64_t kKilobyte = 1024;
constexpr std::int64_t kMegabyte = 1024 * 1024;
// Far beyond any connection, and far inside the 64 bits the value travels in.
constexpr double kMostBytesPerSecond = 1e15;
// One day in seconds, the 86400 the pause field's message names.
constexpr double kLongestPause = 24 * 60 * 60;

// A plain decimal number, as people type it ("2", "1.5", " 0 "); empty reads as 0.
std::optional<double> ReadNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return 0.0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);  // the C locale's digits: "1.5", never "1,5"
    // An infinite or NaN value is refused like text that is no number.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Up to 15 significant digits without trailing zeros: 1.5 prints as "1.5", 30 as "30".
QString Number(double value) { return QString::number(value, 'g', 15); }

}  // namespace

FieldReading<std::filesystem::path> ReadFolderField(const QString& text) {
    QString folder = text.trimmed();
    if (folder.isEmpty()) return {.problem = QStringLiteral("请填写下载文件夹")};
    // Only "~" alone or "~/..." is expanded; "~name" is left as it is and then fails the
    // absolute-path check.
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/"))) {
        folder = QDir::homePath() + folder.mid(1);
    }
    if (!QDir::isAbsolutePath(folder)) {
        return {.problem = QStringLiteral("请填写完整的路径，以 / 开头")};
    }
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        return {.problem = QStringLiteral("这是一个文件，不是文件夹")};
    }
    // cleanPath drops repeated and trailing slashes and "." and ".." parts before the path is
    // stored.
    return {.value = std::filesystem::path(QDir::cleanPath(folder).toStdU16String())};
}

QString ProxyFieldText(const std::optional<std::string>& proxy) {
    if (!proxy) return QString();
    // An empty string is the stored form of no proxy, shown as 无; nullopt, the environment's
    // proxy, shows as an empty field.
    if (proxy->empty()) return kNoProxyWord;
    return QString::fromStdString(*proxy);
}

FieldReading<std::optional<std::string>> ReadProxyField(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {.value = std::nullopt};
    if (trimmed == kNoProxyWord) return {.value = std::string()};
    if (QString problem = ProxyAddressProblem(trimmed); !problem.isEmpty()) {
        return {.problem = problem};
    }
    return {.value = trimmed.toStdString()};
}

QString ProxyAddressProblem(const QString& address) {
    // StrictMode makes QUrl refuse malformed text instead of repairing it.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || scheme.isEmpty()) return QStringLiteral("不是有效的网址");
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
        scheme != QLatin1String("socks5") && scheme != QLatin1String("socks5h")) {
        return QStringLiteral("需以 http://、https://、socks5:// 或 socks5h:// 开头");
    }
    if (url.host().isEmpty()) return QStringLiteral("缺少代理服务器的主机名");
    return QString();
}

RateFieldText LimitRateFieldText(std::int64_t bytesPerSecond) {
    if (bytesPerSecond <= 0) return {};
    if (bytesPerSecond % kMegabyte == 0) {
        return {.number = QString::number(bytesPerSecond / kMegabyte),
                .unit = RateUnit::kMegabytes};
    }
    return {.number = Number(static_cast<double>(bytesPerSecond) / kKilobyte),
            .unit = RateUnit::kKilobytes};
}

FieldReading<std::int64_t> ReadLimitRateField(const QString& number, RateUnit unit) {
    const std::optional<double> value = ReadNumber(number);
    if (!value || *value < 0) return {.problem = QStringLiteral("请填写不小于 0 的数")};
    const double bytes =
        *value * static_cast<double>(unit == RateUnit::kMegabytes ? kMegabyte : kKilobyte);
    // Checked before rounding, so llround only sees values far inside 64 bits.
    if (bytes > kMostBytesPerSecond) return {.problem = QStringLiteral("数值太大")};
    // A limit, however small, stays a limit: rounded down to nothing it would lift it.
    if (bytes > 0 && bytes < 1) return {.value = 1};
    // 1.5 KB gives 1536; 0.0001 KB gives 0.1024, which the line above raises to 1.
    return {.value = std::llround(bytes)};
}

QString PauseFieldText(double seconds) { return Number(seconds); }

FieldReading<double> ReadPauseField(const QString& text) {
    const std::optional<double> value = ReadNumber(text);
    if (!value || *value < 0) return {.problem = QStringLiteral("请填写不小于 0 的秒数")};
    if (*value > kLongestPause) return {.problem = QStringLiteral("最多 86400 秒（一天）")};
    return {.value = *value};
}

}  // namespace vantrel
