/*
 * Tests the two functions that turn failures into short Chinese lines for the user.
 * ExchangeFailureText works from a TransferResult's kind, HTTP status and proxy, and from whether
 * a page or a file was fetched. FileErrorText works from a std::error_code. In the expected lines
 * the host from the address appears in lower case with its port, and a proxy failure names the
 * proxy. Every failing case carries raw transport text, and no case lets that text reach the line.
 */
#include "workflow/exchange_failure_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/text_literals.h"
#include "workflow/file_error_text.h"

namespace vantrel {
namespace {

using test::G;

TEST(ExchangeFailureText, SaysWhatWentWrongInWordsAUserCanActOn) {
    using enum TransferError;
    const Text address("https://WWW.Example.com:8443/yousheng/disp_1.htm");
    const struct {
        TransferError kind;
        long status;  // 0: no answer came
        Fetched fetched;
        const char* line;
    } cases[] = {
        {kNone, 200, Fetched::kPage, ""},
        {kNone, 206, Fetched::kFile, ""},
        {kNone, 404, Fetched::kPage, "服务器返回错误 (HTTP 404)"},
        {kNone, 503, Fetched::kFile, "服务器返回错误 (HTTP 503)"},
        // The refused status says more than the transfer it ended.
        {kRefused, 403, Fetched::kFile, "服务器返回错误 (HTTP 403)"},
        {kBadAddress, 0, Fetched::kPage, "地址无效"},
        {kResolve, 0, Fetched::kPage, "找不到服务器 (www.example.com:8443)"},
        {kConnect, 0, Fetched::kPage, "无法连接服务器 (www.example.com:8443)"},
        {kConnectTimeout, 0, Fetched::kFile, "连接超时 (www.example.com:8443)"},
        {kTls, 0, Fetched::kPage, "安全连接失败 (www.example.com:8443)"},
        {kStalled, 0, Fetched::kPage, "服务器没有回应"},
        {kStalled, 200, Fetched::kFile, "服务器没有回应"},
        {kReset, 0, Fetched::kPage, "连接被中断"},
        {kReset, 200, Fetched::kFile, "连接被中断"},
        {kCutShort, 200, Fetched::kPage, "页面不完整"},
        {kCutShort, 206, Fetched::kFile, "文件不完整"},
        {kTooLarge, 200, Fetched::kPage, "页面过大"},
        {kRefused, 200, Fetched::kFile, "传输被中止"},
        {kCancelled, 200, Fetched::kFile, "已停止"},
        {kOther, 0, Fetched::kPage, "网络错误"},
    };
    for (const auto& c : cases) {
        TransferResult result;
        result.kind = c.kind;
        result.status = c.status;
        // Each failing case gets the same raw message so that the check below can show it never
        // appears in the user's line.
        if (c.kind != kNone) result.error = "Failed to connect: Connection refused";
        const Text line = ExchangeFailureText(result, address, c.fetched);
        // The kind and status are streamed out to tell which table row failed.
        EXPECT_EQ(line, G(c.line)) << static_cast<int>(c.kind) << " " << c.status;
        // "Failed" comes only from the raw message, so finding it would mean the transport's own
        // words leaked into the line.
        EXPECT_EQ(line.view().find("Failed"), std::string_view::npos);
    }
}

TEST(ExchangeFailureText, AProxyFailureNamesTheProxyNotTheServer) {
    TransferResult result;
    result.kind = TransferError::kProxy;
    // The expected line names the proxy host and port and leaves out this 407.
    result.status = 407;  // the proxy's own answer, which the server never gave
    result.error = "The proxy asks for credentials (HTTP 407)";
    result.proxy = "proxy.example:3128";
    EXPECT_EQ(ExchangeFailureText(result, Text("https://www.example.com/"), Fetched::kPage),
              G("无法连接代理服务器 (proxy.example:3128)"));
}

// Each errno with its own wording is checked, along with one that has none. That one falls back to
// a generic line carrying the error's number.
TEST(FileErrorText, NamesFileSystemFailuresInChinese) {
    const struct {
        int error;
        const char* line;
    } cases[] = {
        {ENOENT, "文件夹不存在"},
        {EACCES, "没有权限"},
        {EPERM, "没有权限"},
        {ELOOP, "符号链接构成循环"},
        {ENAMETOOLONG, "路径太长"},
        {ESTALE, "网络或外接存储已断开"},
        {ENOTDIR, "路径中有一项不是文件夹"},
        {EISDIR, "已有同名文件夹"},
        {ENOSPC, "磁盘空间不足"},
        {EROFS, "磁盘只读"},
        {EIO, "磁盘读写出错"},
        {EOVERFLOW, "文件系统错误 (75)"},
    };
    for (const auto& c : cases) {
        // Codes are built in the generic category, the one whose values are errno values.
        EXPECT_EQ(FileErrorText(std::error_code(c.error, std::generic_category())), G(c.line))
            << c.error;
    }
    // An error code made from std::errc maps the same as the matching errno, ENAMETOOLONG.
    EXPECT_EQ(FileErrorText(std::make_error_code(std::errc::filename_too_long)), G("路径太长"));
}

}  // namespace
}  // namespace vantrel
