/*
 * Byte helpers for callers that count in int and from 1. Counts and positions are clamped to the
 * bytes held rather than failing.
 */
#include "text/bytes_ops.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vantrel {

Bytes TextToBytes(const Text& text) { return Bytes(text.view()); }

Text BytesToText(const Bytes& bytes) { return Text(bytes.view()); }

Text BytesToText(Bytes&& bytes) { return Text(std::move(bytes).Release()); }

int BytesLength(const Bytes& bytes) { return bytes.length(); }

Bytes BytesLeft(const Bytes& bytes, int count) {
    return Bytes(bytes.view().substr(0, std::clamp(count, 0, bytes.length())));
}

Bytes BytesMid(const Bytes& bytes, int start, int count) {
    // A start of 0 or 1 both give offset 0. With length 5, start 4 and count 10, the offset is 3
    // and the count is cut to 5 - 3 = 2 bytes.
    const int offset = std::clamp(start - 1, 0, bytes.length());
    return Bytes(
        bytes.view().substr(offset, std::min(std::max(count, 0), bytes.length() - offset)));
}

bool BytesEqual(const Bytes& first, const Bytes& second) { return first == second; }

Bytes BlankBytes(int count) { return count < 1 ? Bytes() : Bytes(std::string(count, '\0')); }

}  // namespace vantrel
