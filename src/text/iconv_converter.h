#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace vantrel {

// Owns one iconv conversion descriptor.
class IconvConverter {
public:
    IconvConverter(const char* toEncoding, const char* fromEncoding);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool valid() const;

    // Where a conversion stopped: at the end of its input, or in front of a sequence it
    // cannot convert (invalid in the source or not representable in the target), or in
    // front of one that the end of the input cut off, which more input may complete.
    enum class Stop { kEnd, kInvalid, kCutOff };

    // Converts input, appending to output and consuming input as it goes; input then
    // begins where the conversion stopped.
    Stop Convert(std::string_view& input, std::string& output);

private:
    iconv_t descriptor_;
};

}  // namespace vantrel
