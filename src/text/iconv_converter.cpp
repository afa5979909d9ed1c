#include "text/iconv_converter.h"

#include <algorithm>
#include <cerrno>

namespace vantrel {

namespace {
const iconv_t kInvalidDescriptor = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kPieceBytes = 64 * 1024;
}  // namespace

IconvConverter::IconvConverter(const char* toEncoding, const char* fromEncoding)
    : descriptor_(iconv_open(toEncoding, fromEncoding)) {}

IconvConverter::~IconvConverter() {
    if (valid()) iconv_close(descriptor_);
}

bool IconvConverter::valid() const { return descriptor_ != kInvalidDescriptor; }

IconvConverter::Stop IconvConverter::Convert(std::string_view& input, std::string& output) {
    while (!input.empty()) {
        const std::size_t used = output.size();
        // Four output bytes per input byte covers every pair of encodings used here. Room is
        // made for a bounded piece at a time, so that a page of many megabytes is not met
        // with four times its size in zeroed memory.
        output.resize(used + std::min(input.size(), kPieceBytes) * 4 + 16);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data() + used;
        std::size_t outLeft = output.size() - used;
        const std::size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.resize(output.size() - outLeft);
        input.remove_prefix(input.size() - inLeft);
        if (result != static_cast<std::size_t>(-1)) return Stop::kEnd;
        if (error == EINVAL) return Stop::kCutOff;
        if (error != E2BIG) return Stop::kInvalid;
    }
    return Stop::kEnd;
}

}  // namespace vantrel
