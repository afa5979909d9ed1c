/*
 * Tests StartsLikeAudio against bodies that nearly match an audio signature, and AudioGate, which
 * passes nothing to its sink until the first kAudioSignatureBytes bytes show audio. The gate
 * refuses a body that does not show audio, and judges a shorter body only at Finish. It can also
 * be made to check a body again, or to let one through unchecked.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/silent_mp3.h"
#include "workflow/audio_gate.h"
#include "workflow/audio_signature.h"

namespace vantrel {
namespace {

// Bodies that come close to an audio signature without being one; the seven kinds that
// pass are served whole in the download's tests.
TEST(StartsLikeAudio, RefusesWhatOnlyComesClose) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a text that starts with ID3", "ID3 new bytes"},
        {"an ID3 tag of an unknown version", std::string("ID3\x09\0\0\0\0\0\0", 10)},
        {"an ID3 tag size with its top bits set", std::string("ID3\x04\0\0\xFF\xFF\xFF\xFF", 10)},
        {"an MPEG header with a reserved version", "\xFF\xEB\x90\xC0"},
        {"an MPEG header with a forbidden bit rate", "\xFF\xFB\xF0\xC0"},
        {"an MPEG header with a reserved sample rate", "\xFF\xFB\x9C\xC0"},
        {"an ADTS header with a reserved sampling frequency", "\xFF\xF1\x78\x80"},
        {"a RIFF file that is a video",
         "RIFF\x24\x10\x20\x30"
         "AVI LIST"},
        {"a byte-order mark before JSON", "\xEF\xBB\xBF{\"a\": 1}"},
        {"a cut ftyp box", std::string("\0\0\0\x20"
                                       "fty",
                                       7)},
    };
    for (const auto& c : cases) EXPECT_FALSE(StartsLikeAudio(c.bytes)) << c.what;
}

// The gate's sink appends each span it passes on to written and reports success, so a test can
// compare what came through.
struct GateRun {
    std::string written;
    AudioGate gate{[this](std::string_view bytes) {
        written.append(bytes);
        return true;
    }};
};

TEST(AudioGate, HoldsTheFirstBytesBackUntilTheyShowAudio) {
    const std::string mp3 = test::SilentMp3("x", 0.01);
    GateRun run;
    for (std::size_t i = 0; i < mp3.size(); ++i) {
        ASSERT_TRUE(run.gate.Accept(mp3.substr(i, 1))) << i;
        // Fed one byte at a time, the gate must let nothing reach the sink before the byte that
        // completes the signature.
        if (i + 1 < kAudioSignatureBytes) {
            EXPECT_TRUE(run.written.empty()) << i;
        }
    }
    EXPECT_TRUE(run.gate.Finish());
    EXPECT_EQ(run.written, mp3);
}

TEST(AudioGate, RefusesMarkupOnItsFirstBytesAndWritesNothing) {
    const std::string page = "<!DOCTYPE html><html><body>gone</body></html>";
    GateRun run;
    std::size_t accepted = 0;
    while (accepted < page.size() && run.gate.Accept(page.substr(accepted, 1))) ++accepted;
    // Accept returns false on the byte that completes the signature, and that byte is not counted,
    // hence the accepted + 1.
    EXPECT_EQ(accepted + 1, kAudioSignatureBytes);
    EXPECT_TRUE(run.gate.refused());
    EXPECT_FALSE(run.gate.Finish());
    EXPECT_TRUE(run.written.empty());
}

// A body that ends before a signature's length is held until Finish, which passes it on only if it
// is audio; an empty body is not audio.
TEST(AudioGate, JudgesABodyShorterThanASignatureWhenItEnds) {
    const struct {
        std::string body;
        bool audio;
    } cases[] = {{"fLaC", true}, {"\xFF\xFB\x90\xC0", true}, {"OK", false}, {"", false}};
    for (const auto& c : cases) {
        GateRun run;
        EXPECT_TRUE(run.gate.Accept(c.body)) << c.body;
        EXPECT_EQ(run.gate.Finish(), c.audio) << c.body;
        EXPECT_EQ(run.written, c.audio ? c.body : "") << c.body;
    }
}

TEST(AudioGate, ChecksABodyThatStartsTheFileOverAgain) {
    GateRun run;
    ASSERT_TRUE(run.gate.Accept("fLaC and the blocks of a file"));
    // After Restart, the next bytes are judged as the start of a file again, so markup is refused
    // even after an accepted file; Open then lets bytes pass without that check.
    run.gate.Restart();
    EXPECT_FALSE(run.gate.Accept("<html><body>a different answer</body></html>"));
    run.gate.Restart();
    run.gate.Open();
    EXPECT_TRUE(run.gate.Accept("the rest of a file checked before"));
}

}  // namespace
}  // namespace vantrel
