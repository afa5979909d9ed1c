#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel {

// How many bytes from the start of a body settle whether it is audio.
inline constexpr std::size_t kAudioSignatureBytes = 12;

// True when a body begins like a file of one of the formats audio sites serve: an ID3v2
// tag, an MPEG audio frame, an AAC ADTS frame, Ogg, FLAC, RIFF/WAVE or an MP4/M4A "ftyp"
// box. firstBytes are the first kAudioSignatureBytes of the body, or the whole body when it
// is shorter. A lost file comes back as an HTML page, a line of text or JSON, often with
// status 200 and any content type, so only the bytes themselves are believed.
bool StartsLikeAudio(std::string_view firstBytes);

}  // namespace vantrel
