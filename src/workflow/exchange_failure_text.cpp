#include "workflow/exchange_failure_text.h"

#include "http/url_parts.h"
#include "text/code_page.h"
#include "text/text_number.h"

namespace vantrel {

namespace {

Text WithHost(const char* words, const Text& address) {
    return Utf8ToText(words) + Text(" (") + UrlHost(address, false, true) + Text(")");
}

Text IncompleteText(Fetched fetched) {
    return Utf8ToText(fetched == Fetched::kPage ? "页面不完整" : "文件不完整");
}

// The proxy's host, not the server's: the request never reached the server.
Text ProxyFailureText(const TransferResult& result) {
    return Utf8ToText("无法连接代理服务器 (") + Text(result.proxy) + Text(")");
}

Text TransportFailureText(const TransferResult& result, const Text& address, Fetched fetched) {
    switch (result.kind) {
        case TransferError::kCancelled:
            return Utf8ToText("已停止");
        case TransferError::kBadAddress:
            return Utf8ToText("地址无效");
        case TransferError::kResolve:
            return WithHost("找不到服务器", address);
        case TransferError::kConnect:
            return WithHost("无法连接服务器", address);
        case TransferError::kConnectTimeout:
            return WithHost("连接超时", address);
        case TransferError::kStalled:
            return Utf8ToText("服务器没有回应");
        case TransferError::kTls:
            return WithHost("安全连接失败", address);
        case TransferError::kProxy:
            return ProxyFailureText(result);
        case TransferError::kReset:
            return Utf8ToText("连接被中断");
        case TransferError::kCutShort:
            return IncompleteText(fetched);
        case TransferError::kTooLarge:
            return Utf8ToText("页面过大");
        case TransferError::kRefused:
            return Utf8ToText("传输被中止");
        case TransferError::kNone:  // failed before the kinds were told apart
        case TransferError::kOther:
            break;
    }
    return Utf8ToText("网络错误");
}

}  // namespace

Text ExchangeFailureText(const TransferResult& result, const Text& address, Fetched fetched) {
    // A proxy's refusal may come as a status, but the server never saw the request.
    if (result.kind == TransferError::kProxy) return ProxyFailureText(result);
    // An answer that was refused says more than the transport trouble that may follow it.
    if (IsRefusal(result.status)) {
        return Utf8ToText("服务器返回错误 (HTTP ") + IntToText(static_cast<int>(result.status)) +
               Text(")");
    }
    if (result.completed()) return Text();
    return TransportFailureText(result, address, fetched);
}

}  // namespace vantrel
