#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel {

// The formats audio sites serve, told apart by a body's first bytes.
enum class AudioFormat {
    kNone,       // not audio: an error page, text, JSON, nothing
    kMpeg,       // MP3: an ID3v2 tag or an MPEG audio frame
    kAdts,       // raw AAC in ADTS frames
    kMp4,        // MP4/M4A: an "ftyp" box
    kOggVorbis,  // Ogg whose first packet is a Vorbis identification header
    kOggOpus,    // Ogg whose first packet is "OpusHead"
    kOggOther,   // Ogg holding something else (FLAC, Speex...)
    kFlac,       // native FLAC: "fLaC"
    kWave,       // RIFF/WAVE
};

// How many bytes from the start of a file AudioFormatOf needs to tell every format apart; a
// shorter prefix still tells all but the kind of Ogg stream.
inline constexpr std::size_t kAudioFormatBytes = 64;

// The format firstBytes (the start of a file, or the whole of a shorter one) begin. An Ogg
// stream whose first packet lies beyond firstBytes is kOggOther.
AudioFormat AudioFormatOf(std::string_view firstBytes);

}  // namespace vantrel
