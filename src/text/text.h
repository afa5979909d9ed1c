#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel {

// A string in the site's code page (GBK, code page 936). It never holds a zero byte:
// constructing one from bytes keeps what comes before the first zero. An empty and a
// default-constructed Text are the same value.
class Text {
public:
    Text() = default;
    explicit Text(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\0'))) {}
    // Takes a string's bytes over without copying them, so that a page of many megabytes is
    // never held twice. Only a std::string rvalue comes here; literals and views copy.
    template <class String>
    requires std::same_as<String, std::string>
    explicit Text(String&& bytes) : bytes_(std::move(bytes)) {
        if (const auto zero = bytes_.find('\0'); zero != std::string::npos) bytes_.resize(zero);
    }

    std::string_view view() const { return bytes_; }
    const std::string& str() const { return bytes_; }
    const char* c_str() const { return bytes_.c_str(); }
    bool empty() const { return bytes_.empty(); }
    int length() const { return static_cast<int>(bytes_.size()); }
    unsigned char byte(int offset) const { return static_cast<unsigned char>(bytes_[offset]); }

    Text& operator+=(const Text& tail) {
        bytes_ += tail.bytes_;
        return *this;
    }
    friend Text operator+(Text head, const Text& tail) { return head += tail; }
    friend bool operator==(const Text&, const Text&) = default;

private:
    std::string bytes_;
};

}  // namespace vantrel
