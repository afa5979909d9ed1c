/*
 * Exercises TagChapterFile, which writes title, album, genre and track/total into a downloaded
 * chapter in the tag form of its real format, found from the content since the .part name always
 * says mp3. Each case writes bytes through Chapter into a fresh temporary folder, tags them, and
 * reads them back with TagLib through a format-specific reader to compare with kTags. An MP3 must
 * end with an ID3v2.3 UTF-16 tag that keeps the other frames, the audio bytes and the mode. A file
 * that cannot be tagged must stay byte for byte with a reason returned, and ExpectOnlyTheChapter
 * checks that no second file is left.
 */
#include "workflow/chapter_tags.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfilestream.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "support/audio_fixtures.h"
#include "support/file_contents.h"
#include "support/silent_mp3.h"
#include "support/temporary_folder.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// Track 7 of 220 is read back as the string "7/220" in every format, so one ExpectTags serves them
// all.
const ChapterTags kTags{
    .title = "第7集 桃园结义", .album = "三国演义", .genre = "评书", .track = 7, .trackCount = 220};

// to8Bit(true) asks TagLib for UTF-8, so read text compares directly with the literals in kTags.
std::string Utf8(const TagLib::String& text) { return text.to8Bit(true); }

// The four fields as the file's own tag form holds them, read by TagLib.
struct ReadTags {
    std::string title, album, genre, track;
};

// Takes the first value of a field, or empty when the comment or the field is absent, so a missing
// tag fails the comparison instead of crashing.
std::string Xiph(const TagLib::Ogg::XiphComment* comment, const char* field) {
    if (!comment || !comment->contains(field)) return {};
    return Utf8(comment->fieldListMap()[field].front());
}

// Xiph comments keep track number and total in separate fields, so they are joined with "/" to
// match the other formats.
ReadTags ReadXiph(const TagLib::Ogg::XiphComment* comment) {
    return {Xiph(comment, "TITLE"), Xiph(comment, "ALBUM"), Xiph(comment, "GENRE"),
            Xiph(comment, "TRACKNUMBER") + "/" + Xiph(comment, "TRACKTOTAL")};
}

// Opens read-only and reads the three text atoms and the trkn integer pair through TagLib's MP4
// item map; an absent text atom reads as empty.
ReadTags ReadMp4(const fs::path& path) {
    TagLib::FileStream stream(path.c_str(), true);
    TagLib::MP4::File file(&stream);
    const auto text = [&file](const char* atom) {
        const TagLib::MP4::Item item = file.tag()->item(atom);
        return item.isValid() ? Utf8(item.toStringList().front()) : std::string();
    };
    const TagLib::MP4::Item::IntPair track = file.tag()->item("trkn").toIntPair();
    return {text("\251nam"), text("\251alb"), text("\251gen"),
            std::to_string(track.first) + "/" + std::to_string(track.second)};
}

ReadTags ReadOggVorbis(const fs::path& path) {
    TagLib::FileStream stream(path.c_str(), true);
    TagLib::Ogg::Vorbis::File file(&stream);
    return ReadXiph(file.tag());
}

ReadTags ReadOggOpus(const fs::path& path) {
    TagLib::FileStream stream(path.c_str(), true);
    TagLib::Ogg::Opus::File file(&stream);
    return ReadXiph(file.tag());
}

ReadTags ReadFlac(const fs::path& path) {
    TagLib::FileStream stream(path.c_str(), true);
    // For FLAC the fields must appear in the Xiph comment, so any ID3v2 tag the file might carry
    // is not consulted.
    TagLib::FLAC::File file(&stream, TagLib::ID3v2::FrameFactory::instance());
    return ReadXiph(file.xiphComment());
}

void ExpectTags(const ReadTags& read) {
    EXPECT_EQ(read.title, kTags.title);
    EXPECT_EQ(read.album, kTags.album);
    EXPECT_EQ(read.genre, kTags.genre);
    EXPECT_EQ(read.track, "7/220");
}

class ChapterTagsTest : public testing::Test {
protected:
    // A chapter as the download leaves it before its final name: the extension says
    // nothing of the format.
    fs::path Chapter(const std::string& bytes) {
        const fs::path path = folder_.path() / "第7集.mp3.part";
        // Binary mode keeps the bytes exact, and the temporary stream is closed at the end of the
        // statement, before the mode is set and tagging reads the file.
        std::ofstream(path, std::ios::binary) << bytes;
        // A known 0644 mode lets the MP3 test confirm that tagging leaves it unchanged.
        fs::permissions(path, fs::perms(0644));
        return path;
    }

    // Only the chapter: no copy left beside it.
    void ExpectOnlyTheChapter() {
        int entries = 0;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            // A leftover temporary or backup file under any other name fails here and also raises
            // the count.
            EXPECT_EQ(entry.path().filename(), "第7集.mp3.part");
            ++entries;
        }
        EXPECT_EQ(entries, 1);
    }

private:
    TemporaryFolder folder_;
};

// Filled by ReadId3: version stays 0 when there is no ID3v2 tag, text maps frame id to value and
// encoding, and picture holds the last attached picture found.
struct Id3Frames {
    int version = 0;
    bool hasId3v1 = false;
    bool hasApe = false;
    std::map<std::string, std::pair<std::string, TagLib::String::Type>> text;
    std::string picture;
};

// A file without ID3v2 still reports whether ID3v1 or APE tags sit at its end.
Id3Frames ReadId3(const fs::path& path) {
    TagLib::FileStream stream(path.c_str(), true);
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance());
    Id3Frames frames;
    frames.hasId3v1 = file.hasID3v1Tag();
    frames.hasApe = file.hasAPETag();
    if (!file.hasID3v2Tag()) return frames;
    const TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    frames.version = static_cast<int>(tag->header()->majorVersion());
    for (const TagLib::ID3v2::Frame* frame : tag->frameList()) {
        // Frame ids are four raw bytes such as TIT2, built from data and size since no terminator
        // is stored.
        const std::string id(frame->frameID().data(), frame->frameID().size());
        if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
            frames.text[id] = {Utf8(text->toString()), text->textEncoding()};
        }
        if (const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame)) {
            frames.picture.assign(picture->picture().data(), picture->picture().size());
        }
    }
    return frames;
}

// ID3v2.3 in UTF-16, the four frames, nothing at the end of the file.
void ExpectChapterId3(const Id3Frames& frames) {
    EXPECT_EQ(frames.version, 3);
    EXPECT_FALSE(frames.hasId3v1);
    EXPECT_FALSE(frames.hasApe);
    // TIT2, TALB, TRCK and TCON are the ID3v2 title, album, track and genre frames. Other frames
    // may also be present.
    const std::map<std::string, std::string> expected = {
        {"TIT2", kTags.title}, {"TALB", kTags.album}, {"TRCK", "7/220"}, {"TCON", kTags.genre}};
    for (const auto& [id, value] : expected) {
        ASSERT_TRUE(frames.text.contains(id)) << id;
        EXPECT_EQ(frames.text.at(id).first, value) << id;
        // ID3v2.3 has no UTF-8 text encoding, so every frame of the four must be written as
        // UTF-16.
        EXPECT_EQ(frames.text.at(id).second, TagLib::String::UTF16) << id;
    }
}

TEST_F(ChapterTagsTest, GivesAnUntaggedMp3AnId3v23TagAndLeavesItsAudioAsItWas) {
    // The untagged bytes are kept so that the audio after the new tag can be compared with them.
    const std::string original = UntaggedMp3(0.5);
    const fs::path chapter = Chapter(original);
    // An empty string means success; anything else is the reason tagging failed.
    ASSERT_EQ(TagChapterFile(chapter, kTags), "");

    ExpectChapterId3(ReadId3(chapter));
    const std::string tagged = FileContents(chapter);
    // Skipping the leading tag by its size must leave exactly the original bytes.
    EXPECT_EQ(tagged.substr(Id3v2TagSize(tagged)), original);
    EXPECT_EQ(fs::status(chapter).permissions(), fs::perms(0644));
    ExpectOnlyTheChapter();
}

TEST_F(ChapterTagsTest, KeepsTheFramesAnMp3HadAndReplacesItsTitle) {
    // The cover bytes only need to come back unchanged after tagging.
    const std::string picture = "\xFF\xD8\xFF\xE0 a small cover \xFF\xD9";
    const struct {
        const char* name;
        std::string mp3;
    } cases[] = {
        {"ID3v2.3 with a cover", Mp3WithCover("Shan Tianfang", picture, 0.5)},
        // The server's own tag: ID3v2.4, a UTF-8 title of its own.
        {"ID3v2.4", SilentMp3("服务器的标题", 0.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path chapter = Chapter(c.mp3);
        ASSERT_EQ(TagChapterFile(chapter, kTags), "");

        const Id3Frames frames = ReadId3(chapter);
        ExpectChapterId3(frames);
        // Only the case built with a cover has an APIC frame, and it must keep both the picture
        // and the artist frame TPE1.
        if (c.mp3.find("APIC") != std::string::npos) {
            EXPECT_EQ(frames.picture, picture);
            ASSERT_TRUE(frames.text.contains("TPE1"));
            EXPECT_EQ(frames.text.at("TPE1").first, "Shan Tianfang");
        }
        const std::string tagged = FileContents(chapter);
        // The old and new tags differ in size, so the audio is compared past each file's own tag.
        EXPECT_EQ(tagged.substr(Id3v2TagSize(tagged)), c.mp3.substr(Id3v2TagSize(c.mp3)));
        ExpectOnlyTheChapter();
    }
}

TEST_F(ChapterTagsTest, TagsMp4OggAndFlacChaptersInTheirOwnForm) {
    // A recognisable payload lets the later check find the sample data again after the header has
    // grown.
    const std::string payload(300, '\x21');
    const struct {
        const char* name;
        std::string bytes;
        std::function<ReadTags(const fs::path&)> read;
    } cases[] = {
        {"MP4", Mp4File(payload), ReadMp4},
        {"Ogg Vorbis", OggVorbisFile(), ReadOggVorbis},
        {"Ogg Opus", OggOpusFile(), ReadOggOpus},
        {"FLAC", FlacFile(), ReadFlac},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path chapter = Chapter(c.bytes);
        ASSERT_EQ(TagChapterFile(chapter, kTags), "");
        ExpectTags(c.read(chapter));
        ExpectOnlyTheChapter();
    }
    // The tag grows the movie header that comes before the samples: the chunk offsets
    // must follow, or the file plays noise.
    const fs::path mp4 = Chapter(Mp4File(payload));
    ASSERT_EQ(TagChapterFile(mp4, kTags), "");
    // Reading the first chunk at its recorded offset must give the payload back, which shows the
    // offsets moved with the header.
    EXPECT_EQ(Mp4FirstChunk(FileContents(mp4), payload.size()), payload);
}

TEST_F(ChapterTagsTest, LeavesAFileItCannotTagExactlyAsItWas) {
    // Each case is content TagChapterFile refuses: not audio, empty, WAV, raw ADTS AAC, FLAC
    // inside Ogg, MP4 without a movie header, and an Ogg Vorbis stream cut after 58 bytes.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not audio", "<html>404</html>"},
        {"empty", ""},
        {"WAV", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(40, '\0')},
        {"AAC (ADTS)", std::string("\xFF\xF1\x50\x80\x02\x1F\xFC", 7) + std::string(100, '\0')},
        {"Ogg FLAC", "OggS" + std::string(22, '\0') + '\1' + '\x33' +
                         "\x7F"
                         "FLAC" +
                         std::string(46, '\0')},
        // Looks like an MP4 but has no movie header to hold a tag.
        {"MP4 without moov", std::string("\0\0\0\x10"
                                         "ftypM4A \0\0\0\0",
                                         16) +
                                 std::string(64, '\0')},
        // An Ogg stream whose comment packet is missing.
        {"truncated Ogg Vorbis", OggVorbisFile().substr(0, 58)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path chapter = Chapter(c.bytes);
        // A refusal must come with a reason and must leave the bytes and the folder just as they
        // were.
        EXPECT_NE(TagChapterFile(chapter, kTags), "");
        EXPECT_EQ(FileContents(chapter), c.bytes);
        ExpectOnlyTheChapter();
    }
}

TEST_F(ChapterTagsTest, SaysWhyWhenTheFileIsMissing) {
    // A fresh temporary folder guarantees that the name does not exist, and the reason must name
    // it.
    TemporaryFolder folder;
    const std::string why = TagChapterFile(folder.path() / "gone.mp3.part", kTags);
    EXPECT_NE(why.find("gone.mp3.part"), std::string::npos) << why;
}

}  // namespace
}  // namespace vantrel::test
