#pragma once

#include <string>
#include <string_view>

namespace vantrel::test {

// Small files of each format chapters come in, complete enough for a tag library to read
// and rewrite their tags (their audio does not decode to anything in particular).

// Silent MPEG frames and nothing before them.
std::string UntaggedMp3(double seconds);
// Silent MPEG frames behind an ID3v2.3 tag holding a Latin-1 artist (TPE1) and a cover picture
// (APIC, JPEG) whose bytes are picture.
std::string Mp3WithCover(std::string_view artist, std::string_view picture, double seconds);
// The size of the ID3v2 tag an MP3 starts with, or 0.
std::size_t Id3v2TagSize(std::string_view mp3);

// An M4A: "ftyp", a "moov" with one sound track whose chunk offset points into "mdat",
// and "mdat" holding payload.
std::string Mp4File(std::string_view payload);
// The payload the first chunk offset of an MP4 points at, size bytes of it.
std::string Mp4FirstChunk(std::string_view mp4, std::size_t size);

// Ogg streams: the headers, then one page of made-up audio packets.
std::string OggVorbisFile();
std::string OggOpusFile();

// "fLaC", STREAMINFO and a few bytes standing for frames.
std::string FlacFile();

}  // namespace vantrel::test
