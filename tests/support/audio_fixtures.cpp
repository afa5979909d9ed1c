/*
 * Builds in memory the bytes of small audio files for tests: MP3 with or without an ID3v2.3 tag,
 * an M4A with one sound track, Ogg Vorbis and Ogg Opus streams, and a FLAC file. Helpers in the
 * unnamed namespace encode fixed-width big- and little-endian integers, ISO BMFF boxes, ID3 frames
 * and syncsafe sizes, and Ogg pages with their CRC, and the public functions put these pieces
 * together. Mp4File writes a chunk offset into "stco", and Mp4FirstChunk reads that offset back to
 * find the payload. No state is kept between calls.
 */
#include "support/audio_fixtures.h"

#include <cstdint>
#include <vector>

#include "support/silent_mp3.h"

namespace vantrel::test {

namespace {

// Keeps only the low bytes*8 bits of value and writes them most significant first, so
// BigEndian(0x0102, 4) gives 00 00 01 02.
std::string BigEndian(std::uint64_t value, int bytes) {
    std::string out(static_cast<std::size_t>(bytes), '\0');
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) out[i] = static_cast<char>(value & 0xFF);
    return out;
}

// Writes the same bytes least significant first, so LittleEndian(0x5EED, 4) gives ED 5E 00 00.
std::string LittleEndian(std::uint64_t value, int bytes) {
    std::string out(static_cast<std::size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i, value >>= 8) out[i] = static_cast<char>(value & 0xFF);
    return out;
}

// The 4-byte size counts the 8-byte header as well as the payload, so an empty payload makes a box
// of size 8. The type must be four characters for the layout to hold.
std::string Box(std::string_view type, std::string_view payload) {
    return BigEndian(8 + payload.size(), 4) + std::string(type) + std::string(payload);
}

// The 32-bit word is version and flags together, with the version in the top byte, so flags up to
// 0xFFFFFF keep version 0 (tkhd uses flags 7).
std::string FullBox(std::string_view type, std::uint32_t flags, std::string_view payload) {
    return Box(type, BigEndian(flags, 4) + std::string(payload));
}

// In ID3v2.3 the frame size is a plain 32-bit big-endian count of the body alone, not syncsafe.
// The two zero bytes are the frame flags.
std::string Id3v23Frame(std::string_view id, std::string_view body) {
    return std::string(id) + BigEndian(body.size(), 4) + std::string(2, '\0') + std::string(body);
}

// Each byte holds 7 bits with its high bit clear, most significant first: 200 = 1*128 + 72 gives
// 00 00 01 48. Bits above 28 are lost.
std::string SyncSafe(std::size_t value) {
    std::string bytes(4, '\0');
    for (int i = 3; i >= 0; --i, value >>= 7) bytes[i] = static_cast<char>(value & 0x7F);
    return bytes;
}

// Computes CRC-32 over the polynomial 0x04C11DB7, most significant bit first, starting at 0 with
// no final xor. The caller runs it over the whole page while the CRC field still holds zero.
std::uint32_t OggCrc(std::string_view page) {
    std::uint32_t crc = 0;
    for (const char c : page) {
        crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// One page holding whole packets.
std::string OggPage(const std::vector<std::string>& packets, std::uint8_t flags,
                    std::uint64_t granule, std::uint32_t sequence) {
    // Each packet's length is written as 255s followed by one remainder below 255, so 300 bytes
    // gives 255, 45 and 255 bytes gives 255, 0; the zero ends the packet on this page. The segment
    // count is a single byte, so the packets must need at most 255 lacing values.
    std::string lacing;
    std::string body;
    for (const std::string& packet : packets) {
        std::size_t left = packet.size();
        for (; left >= 255; left -= 255) lacing += static_cast<char>(255);
        lacing += static_cast<char>(left);
        body += packet;
    }
    // Header: capture pattern, version 0, header type flags, granule position, serial number
    // 0x5EED, page sequence, a zero CRC placeholder, segment count, then the segment table.
    std::string page = "OggS" + std::string(1, '\0') + static_cast<char>(flags) +
                       LittleEndian(granule, 8) + LittleEndian(0x5EED, 4) +
                       LittleEndian(sequence, 4) + LittleEndian(0, 4) +
                       static_cast<char>(lacing.size()) + lacing + body;
    // The CRC field sits at byte 22 (4+1+1+8+4+4). It is computed while still zero and then
    // written over the placeholder.
    page.replace(22, 4, LittleEndian(OggCrc(page), 4));
    return page;
}

std::string Filler(std::size_t size, unsigned char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((seed + i * 37) & 0xFF);
    return bytes;
}

// Ogg header type flags for the first page and the last page of a stream.
constexpr std::uint8_t kBeginningOfStream = 0x02;
constexpr std::uint8_t kEndOfStream = 0x04;

}  // namespace

// SilentMp3 is given an empty title, and any ID3v2 tag in front of its frames is cut off. When
// there is no tag the size is 0 and the whole string is kept.
std::string UntaggedMp3(double seconds) {
    const std::string tagged = SilentMp3("", seconds);
    return tagged.substr(Id3v2TagSize(tagged));
}

// Byte 5 holds the flags, and bytes 6..9 hold a syncsafe size that excludes the 10-byte header and
// any footer. Flag 0x10 means a 10-byte footer is present. For example, size bytes 00 00 01 48
// with no footer give 10 + 200 = 210. Input shorter than a header, or without "ID3", gives 0.
std::size_t Id3v2TagSize(std::string_view mp3) {
    if (mp3.size() < 10 || !mp3.starts_with("ID3")) return 0;
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i)
        size = size << 7 | (static_cast<unsigned char>(mp3[i]) & 0x7F);
    return 10 + size + ((static_cast<unsigned char>(mp3[5]) & 0x10) ? 10 : 0);
}

std::string Mp3WithCover(std::string_view artist, std::string_view picture, double seconds) {
    // Latin-1 text; a JPEG front cover (type 3) without a description.
    std::string frames = Id3v23Frame("TPE1", std::string(1, '\0') + std::string(artist));
    // 14 bytes: encoding 0, "image/jpeg" with its NUL, picture type, and the NUL of the empty
    // description. The picture bytes follow these.
    frames += Id3v23Frame("APIC", std::string("\0image/jpeg\0\3\0", 14) + std::string(picture));
    // Tag header: "ID3", version 3.0, no flags, then the syncsafe size of the frames alone.
    return std::string("ID3\3\0\0", 6) + SyncSafe(frames.size()) + frames + UntaggedMp3(seconds);
}

std::string Mp4File(std::string_view payload) {
    // Major brand, minor version 0x200, then the compatible brands.
    const std::string ftyp = Box("ftyp", "M4A " + BigEndian(0x200, 4) + "M4A mp42isom");
    // Identity transformation matrix: 1.0 in 16.16 fixed point on the diagonal, and 1.0 in 2.30
    // for the last entry.
    const std::string matrix = BigEndian(0x00010000, 4) + std::string(12, '\0') +
                               BigEndian(0x00010000, 4) + std::string(12, '\0') +
                               BigEndian(0x40000000, 4);
    // Version 0: zero creation and modification times, timescale 1000 with duration 1000 (one
    // second), rate 1.0, volume 1.0 in 8.8, reserved bytes, the matrix, pre-defined zeros, and
    // next track ID 2.
    const std::string mvhd =
        FullBox("mvhd", 0,
                std::string(8, '\0') + BigEndian(1000, 4) + BigEndian(1000, 4) +
                    BigEndian(0x00010000, 4) + BigEndian(0x0100, 2) + std::string(10, '\0') +
                    matrix + std::string(24, '\0') + BigEndian(2, 4));
    // Flags 7 set the enabled, in-movie and in-preview bits. Track ID 1 runs 1000 units of the
    // movie timescale, with volume 1.0.
    const std::string tkhd =
        FullBox("tkhd", 7,
                std::string(8, '\0') + BigEndian(1, 4) + std::string(4, '\0') + BigEndian(1000, 4) +
                    std::string(8, '\0') + std::string(4, '\0') + BigEndian(0x0100, 2) +
                    std::string(2, '\0') + matrix + std::string(8, '\0'));
    // Media timescale and duration are both 44100, one second of samples, followed by a packed
    // language code and a pre-defined zero.
    const std::string mdhd =
        FullBox("mdhd", 0,
                std::string(8, '\0') + BigEndian(44100, 4) + BigEndian(44100, 4) +
                    BigEndian(0x55C4, 2) + std::string(2, '\0'));
    // Pre-defined zero, handler type "soun", three reserved words, and an empty NUL-terminated
    // name.
    const std::string hdlr =
        FullBox("hdlr", 0, std::string(4, '\0') + "soun" + std::string(12, '\0') + '\0');
    // Sample entry: 6 reserved bytes, data reference index 1, 8 reserved bytes, 1 channel, 16-bit
    // samples, 4 reserved bytes, and a rate of 44100 in 16.16 fixed point.
    const std::string mp4a = Box(
        "mp4a", std::string(6, '\0') + BigEndian(1, 2) + std::string(8, '\0') + BigEndian(1, 2) +
                    BigEndian(16, 2) + std::string(4, '\0') + BigEndian(44100u << 16, 4));
    // The sample tables describe a single sample of 1024 ticks in a single chunk, with the sample
    // size equal to the payload size and the chunk at chunkOffset.
    const auto moovWith = [&](std::uint32_t chunkOffset) {
        const std::string stbl =
            Box("stbl",
                FullBox("stsd", 0, BigEndian(1, 4) + mp4a) +
                    FullBox("stts", 0, BigEndian(1, 4) + BigEndian(1, 4) + BigEndian(1024, 4)) +
                    FullBox("stsc", 0,
                            BigEndian(1, 4) + BigEndian(1, 4) + BigEndian(1, 4) + BigEndian(1, 4)) +
                    FullBox("stsz", 0,
                            BigEndian(0, 4) + BigEndian(1, 4) + BigEndian(payload.size(), 4)) +
                    FullBox("stco", 0, BigEndian(1, 4) + BigEndian(chunkOffset, 4)));
        const std::string dinf =
            Box("dinf", FullBox("dref", 0, BigEndian(1, 4) + FullBox("url ", 1, "")));
        const std::string minf =
            Box("minf", FullBox("smhd", 0, std::string(4, '\0')) + dinf + stbl);
        return Box("moov", mvhd + Box("trak", tkhd + Box("mdia", mdhd + hdlr + minf)));
    };
    // The stco offset is always four bytes, so moov has the same size whatever the offset. A first
    // build with 0 measures that size. The real offset, ftyp + moov + the 8-byte mdat header, is
    // the first payload byte.
    const std::size_t moovSize = moovWith(0).size();
    return ftyp + moovWith(static_cast<std::uint32_t>(ftyp.size() + moovSize + 8)) +
           Box("mdat", payload);
}

std::string Mp4FirstChunk(std::string_view mp4, std::size_t size) {
    // Takes the first "stco" bytes in the file. The first offset comes after the type, the
    // version/flags word and the entry count, at stco+12..15.
    const std::size_t stco = mp4.find("stco");
    if (stco == std::string_view::npos || stco + 16 > mp4.size()) return {};
    std::size_t offset = 0;
    for (std::size_t i = stco + 12; i < stco + 16; ++i) {
        offset = offset << 8 | static_cast<unsigned char>(mp4[i]);
    }
    // No stco, a truncated entry, or a range past the end of the file all give an empty string.
    return offset + size <= mp4.size() ? std::string(mp4.substr(offset, size)) : std::string();
}

std::string OggVorbisFile() {
    // Packet type 1, "vorbis", version 0, 1 channel, 44100 Hz, maximum bitrate 0, nominal 64000,
    // minimum 0, the blocksize byte, and the framing bit.
    const std::string identification = "\1vorbis" + LittleEndian(0, 4) + '\1' +
                                       LittleEndian(44100, 4) + LittleEndian(0, 4) +
                                       LittleEndian(64000, 4) + LittleEndian(0, 4) + '\xB8' + '\1';
    const std::string vendor = "vantrel fixture";
    // Packet type 3: the vendor string with its length, zero user comments, and the framing bit.
    const std::string comment =
        "\3vorbis" + LittleEndian(vendor.size(), 4) + vendor + LittleEndian(0, 4) + '\1';
    const std::string setup = "\5vorbis" + Filler(40, 5);
    // The identification packet alone on the first page, comment and setup together on page 1, and
    // two made-up audio packets on the last page at granule 4410.
    return OggPage({identification}, kBeginningOfStream, 0, 0) +
           OggPage({comment, setup}, 0, 0, 1) +
           OggPage({Filler(300, 1), Filler(200, 2)}, kEndOfStream, 4410, 2);
}

std::string OggOpusFile() {
    // Version 1, 1 channel, pre-skip 312, input rate 48000, gain 0, and mapping family 0.
    const std::string head = "OpusHead" + std::string(1, '\1') + '\1' + LittleEndian(312, 2) +
                             LittleEndian(48000, 4) + LittleEndian(0, 2) + '\0';
    const std::string vendor = "vantrel fixture";
    const std::string tags =
        "OpusTags" + LittleEndian(vendor.size(), 4) + vendor + LittleEndian(0, 4);
    // The last page's granule of 48000 counts 48 kHz samples.
    return OggPage({head}, kBeginningOfStream, 0, 0) + OggPage({tags}, 0, 0, 1) +
           OggPage({Filler(120, 3), Filler(120, 4)}, kEndOfStream, 48000, 2);
}

std::string FlacFile() {
    // 4096-sample blocks, 44.1 kHz, mono, 16 bits, 44100 samples, no MD5.
    const std::uint64_t packed =
        (std::uint64_t{44100} << 44) | (std::uint64_t{0} << 41) | (std::uint64_t{15} << 36) | 44100;
    // Minimum and maximum block size 4096, minimum and maximum frame size 0, the packed word, and
    // an all-zero 16-byte signature field.
    const std::string streamInfo = BigEndian(4096, 2) + BigEndian(4096, 2) + BigEndian(0, 3) +
                                   BigEndian(0, 3) + BigEndian(packed, 8) + std::string(16, '\0');
    // In the block header, the top bit marks the last metadata block, type 0 is STREAMINFO, and
    // the 24-bit length is 34. 0xFFF8 is the start of a frame sync code.
    return "fLaC" + BigEndian(0x80000000u | streamInfo.size(), 4) + streamInfo + "\xFF\xF8" +
           Filler(200, 6);
}

}  // namespace vantrel::test
