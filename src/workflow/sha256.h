#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vantrel {

// The SHA-256 digest of a stream of bytes, fed as they arrive, so that a chapter's body is
// digested while it is written rather than read back afterwards.
class Sha256 {
public:
    Sha256();
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;
    ~Sha256();

    void Update(std::string_view bytes);
    // The digest of everything fed so far, as 64 lower-case hexadecimal digits; the stream
    // starts over afterwards.
    std::string HexDigest();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// Whether text is a digest as HexDigest writes it.
bool IsSha256Hex(std::string_view text);

}  // namespace vantrel
