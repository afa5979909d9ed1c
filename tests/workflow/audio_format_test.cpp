/*
 * Checks that AudioFormatOf names the format of each sample from its opening bytes, giving
 * kOggOther for an Ogg stream cut inside its first page and kNone for markup or an empty body.
 */
#include "workflow/audio_format.h"

#include <gtest/gtest.h>

#include "support/audio_fixtures.h"
#include "support/silent_mp3.h"

namespace vantrel::test {
namespace {

TEST(AudioFormatTest, TellsTheFormatFromTheFirstBytes) {
    const struct {
        const char* name;
        std::string bytes;
        AudioFormat format;
    } cases[] = {
        {"ID3v2 tag", SilentMp3("t", 0.1), AudioFormat::kMpeg},
        {"MPEG frame", UntaggedMp3(0.1), AudioFormat::kMpeg},
        {"ADTS frame", std::string("\xFF\xF1\x50\x80", 4), AudioFormat::kAdts},
        {"MP4", Mp4File("x"), AudioFormat::kMp4},
        {"Ogg Vorbis", OggVorbisFile(), AudioFormat::kOggVorbis},
        {"Ogg Opus", OggOpusFile(), AudioFormat::kOggOpus},
        {"Ogg cut inside its first page", OggOpusFile().substr(0, 30), AudioFormat::kOggOther},
        {"FLAC", FlacFile(), AudioFormat::kFlac},
        {"WAVE", std::string("RIFF\0\0\0\0WAVE", 12), AudioFormat::kWave},
        {"HTML", "<html>", AudioFormat::kNone},
        {"empty", "", AudioFormat::kNone},
    };
    for (const auto& c : cases) {
        // Each sample is cut to kAudioFormatBytes, so the answer rests on that prefix alone;
        // shorter samples go in whole.
        EXPECT_EQ(AudioFormatOf(std::string_view(c.bytes).substr(0, kAudioFormatBytes)), c.format)
            << c.name;
    }
}

}  // namespace
}  // namespace vantrel::test
