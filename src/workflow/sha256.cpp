/*
 * Computes SHA-256 through OpenSSL's EVP interface, with the EVP context kept inside the private
 * Context struct so that only this file sees OpenSSL. Update feeds bytes into the one context a
 * Sha256 owns. HexDigest finishes that context and starts it over, so one object can digest
 * several streams in turn.
 */
#include "workflow/sha256.h"

#include <openssl/evp.h>

#include <algorithm>
#include <new>

namespace vantrel {

namespace {

constexpr std::size_t kDigestBytes = 32;

}  // namespace

struct Sha256::Context {
    Context() : handle(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
        // A failed allocation and a failed initialisation both come out as std::bad_alloc, so a
        // Sha256 that finished constructing holds a ready context.
        if (!handle || EVP_DigestInit_ex(handle.get(), EVP_sha256(), nullptr) != 1) {
            throw std::bad_alloc();
        }
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> handle;
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {}
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;
Sha256::~Sha256() = default;

void Sha256::Update(std::string_view bytes) {
    // SHA-256 in software neither fails nor allocates once initialised.
    EVP_DigestUpdate(context_->handle.get(), bytes.data(), bytes.size());
}

std::string Sha256::HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->handle.get(), digest, &length);
    // Initialising again right after finishing is what makes the next Update begin a new stream.
    EVP_DigestInit_ex(context_->handle.get(), EVP_sha256(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first, so the byte 0x3c becomes "3c".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

bool IsSha256Hex(std::string_view text) {
    // Exactly 64 characters, lower case only, so an upper-case digest is refused.
    return text.size() == 2 * kDigestBytes && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace vantrel
