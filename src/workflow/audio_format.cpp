#include "workflow/audio_format.h"

#include <cstdint>

namespace vantrel {

namespace {

std::uint8_t At(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint8_t>(bytes[offset]);
}

// "ID3", a major version from 2 to 4, and a tag size whose four bytes keep their top bit
// clear.
bool IsId3v2Tag(std::string_view bytes) {
    if (bytes.size() < 10 || !bytes.starts_with("ID3")) return false;
    if (At(bytes, 3) < 2 || At(bytes, 3) > 4 || At(bytes, 4) == 0xFF) return false;
    for (std::size_t i = 6; i < 10; ++i) {
        if (At(bytes, i) & 0x80) return false;
    }
    return true;
}

// Eleven sync bits, then no reserved version, layer, bit rate or sample rate.
bool IsMpegAudioFrame(std::string_view bytes) {
    if (bytes.size() < 4 || At(bytes, 0) != 0xFF || (At(bytes, 1) & 0xE0) != 0xE0) return false;
    const int version = (At(bytes, 1) >> 3) & 0x3;
    const int layer = (At(bytes, 1) >> 1) & 0x3;
    const int bitRate = At(bytes, 2) >> 4;
    const int sampleRate = (At(bytes, 2) >> 2) & 0x3;
    return version != 1 && layer != 0 && bitRate != 0xF && sampleRate != 0x3;
}

// Twelve sync bits, layer 0, and a sampling-frequency index that names a rate.
bool IsAdtsFrame(std::string_view bytes) {
    if (bytes.size() < 4 || At(bytes, 0) != 0xFF || (At(bytes, 1) & 0xF6) != 0xF0) return false;
    return ((At(bytes, 2) >> 2) & 0xF) <= 12;
}

bool IsRiffWave(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE";
}

bool IsMp4File(std::string_view bytes) { return bytes.size() >= 8 && bytes.substr(4, 4) == "ftyp"; }

// The first packet of an Ogg stream starts after the 27-byte page header and its segment
// table, whose length is the header's last byte.
AudioFormat OggFormat(std::string_view bytes) {
    constexpr std::size_t kPageHeaderBytes = 27;
    if (bytes.size() < kPageHeaderBytes) return AudioFormat::kOggOther;
    const std::size_t packetStart = kPageHeaderBytes + At(bytes, 26);
    if (bytes.size() < packetStart) return AudioFormat::kOggOther;
    const std::string_view packet = bytes.substr(packetStart);
    if (packet.starts_with("\x01vorbis")) return AudioFormat::kOggVorbis;
    if (packet.starts_with("OpusHead")) return AudioFormat::kOggOpus;
    return AudioFormat::kOggOther;
}

}  // namespace

AudioFormat AudioFormatOf(std::string_view firstBytes) {
    // An MPEG frame and an ADTS frame share their first sync bits: ADTS's layer 0 is the
    // one MPEG reserves, so asking MPEG first never takes AAC for MP3.
    if (IsId3v2Tag(firstBytes) || IsMpegAudioFrame(firstBytes)) return AudioFormat::kMpeg;
    if (IsAdtsFrame(firstBytes)) return AudioFormat::kAdts;
    if (firstBytes.starts_with("OggS")) return OggFormat(firstBytes);
    if (firstBytes.starts_with("fLaC")) return AudioFormat::kFlac;
    if (IsRiffWave(firstBytes)) return AudioFormat::kWave;
    if (IsMp4File(firstBytes)) return AudioFormat::kMp4;
    return AudioFormat::kNone;
}

}  // namespace vantrel
