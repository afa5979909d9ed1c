#include "workflow/audio_signature.h"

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

}  // namespace

bool StartsLikeAudio(std::string_view firstBytes) {
    return IsId3v2Tag(firstBytes) || IsMpegAudioFrame(firstBytes) || IsAdtsFrame(firstBytes) ||
           firstBytes.starts_with("OggS") || firstBytes.starts_with("fLaC") ||
           IsRiffWave(firstBytes) || IsMp4File(firstBytes);
}

}  // namespace vantrel
