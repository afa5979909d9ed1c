#include "workflow/chapter_tags.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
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
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>

#include "text/code_page.h"
#include "workflow/audio_format.h"
#include "workflow/file_descriptor.h"
#include "workflow/file_error_text.h"
#include "workflow/temporary_file.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

constexpr char kFailure[] = "无法写入标签：";

TagLib::String Utf8(const std::string& text) { return TagLib::String(text, TagLib::String::UTF8); }

// "k/N", or "k" when the catalogue's count is unknown; nothing for no number.
std::string TrackText(const ChapterTags& tags) {
    if (tags.track <= 0) return {};
    if (tags.trackCount <= 0) return std::to_string(tags.track);
    return std::to_string(tags.track) + "/" + std::to_string(tags.trackCount);
}

std::string FileFailure(const fs::path& file, int errorNumber) {
    return kFailure + file.filename().string() + "：" +
           TextToUtf8(FileErrorText(std::error_code(errorNumber, std::generic_category())));
}

bool ReadAt(int descriptor, std::string& bytes, std::size_t count, off_t offset) {
    bytes.resize(count);
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = ::pread(descriptor, bytes.data() + filled, count - filled,
                                    offset + static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

// Appends everything of from after offset to the end of to. The kernel copies without
// passing the bytes through here (or shares the blocks, on file systems that can) when it
// is able to; otherwise they are read and written.
bool CopyFrom(int from, off_t offset, int to) {
    for (;;) {
        const ssize_t copied =
            ::copy_file_range(from, &offset, to, nullptr, std::size_t{1} << 30, 0);
        if (copied == 0) return true;
        if (copied > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) {
            return false;
        }
        break;
    }
    std::string buffer;
    for (;;) {
        if (!ReadAt(from, buffer, std::size_t{1} << 20, offset)) return false;
        if (buffer.empty()) return true;
        if (!WriteAll(to, buffer)) return false;
        offset += static_cast<off_t>(buffer.size());
    }
}

// TagLib reads and writes a stream of its own over a descriptor of ours, which it closes.
std::unique_ptr<TagLib::FileStream> StreamOver(int descriptor, bool readOnly) {
    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return nullptr;
    auto stream = std::make_unique<TagLib::FileStream>(own, readOnly);
    if (!stream->isOpen()) return nullptr;
    return stream;
}

// An empty value leaves what the file had: a book without a category keeps the server's.
void SetTextFrame(TagLib::ID3v2::Tag& tag, const char* id, const std::string& text) {
    if (text.empty()) return;
    tag.removeFrames(id);
    auto frame = std::make_unique<TagLib::ID3v2::TextIdentificationFrame>(TagLib::ByteVector(id),
                                                                          TagLib::String::UTF16);
    frame->setText(Utf8(text));
    tag.addFrame(frame.release());
}

// The size of the ID3v2 tag that starts the file (with its footer), or 0.
std::size_t LeadingTagSize(std::string_view head) {
    if (head.size() < 10 || !head.starts_with("ID3")) return 0;
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i)
        size = size << 7 | (static_cast<unsigned char>(head[i]) & 0x7F);
    const bool footer = static_cast<unsigned char>(head[5]) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

// The new tag is rendered in memory and followed by the audio copied from the original,
// so that the bytes after it are the server's whatever TagLib would do.
std::string TagMpeg(int original, std::string_view head, const fs::path& file,
                    const ChapterTags& tags, TemporaryFile& copy) {
    auto stream = StreamOver(original, true);
    if (!stream) return FileFailure(file, errno);
    TagLib::MPEG::File mpeg(stream.get(), TagLib::ID3v2::FrameFactory::instance(), false);
    if (!mpeg.isValid()) return std::string(kFailure) + "无法读取此 MP3 文件";
    // A tag that does not start the file was found by TagLib further on; its frames come
    // along, and its bytes stay where they are, inside what is copied as audio.
    const std::size_t oldTagSize = LeadingTagSize(head);
    TagLib::ID3v2::Tag& tag = *mpeg.ID3v2Tag(true);
    SetTextFrame(tag, "TIT2", tags.title);
    SetTextFrame(tag, "TALB", tags.album);
    SetTextFrame(tag, "TRCK", TrackText(tags));
    SetTextFrame(tag, "TCON", tags.genre);
    const TagLib::ByteVector rendered = tag.render(TagLib::ID3v2::v3);
    if (!WriteAll(copy.descriptor(), std::string_view(rendered.data(), rendered.size())) ||
        !CopyFrom(original, static_cast<off_t>(oldTagSize), copy.descriptor())) {
        return FileFailure(file, errno);
    }
    return {};
}

void SetXiphComment(TagLib::Ogg::XiphComment& comment, const ChapterTags& tags) {
    const auto set = [&comment](const char* field, const std::string& text) {
        if (!text.empty()) comment.addField(field, Utf8(text), true);
    };
    set("TITLE", tags.title);
    set("ALBUM", tags.album);
    set("GENRE", tags.genre);
    if (tags.track > 0) set("TRACKNUMBER", std::to_string(tags.track));
    if (tags.track > 0 && tags.trackCount > 0) set("TRACKTOTAL", std::to_string(tags.trackCount));
}

void SetMp4Tag(TagLib::MP4::Tag& tag, const ChapterTags& tags) {
    const auto set = [&tag](const char* atom, const std::string& text) {
        if (!text.empty()) tag.setItem(atom, TagLib::StringList(Utf8(text)));
    };
    set("\251nam", tags.title);
    set("\251alb", tags.album);
    set("\251gen", tags.genre);
    if (tags.track > 0)
        tag.setItem("trkn", TagLib::MP4::Item(tags.track, std::max(tags.trackCount, 0)));
}

// Opens the format's TagLib file over stream; nothing when TagLib cannot read it.
std::unique_ptr<TagLib::File> OpenTagged(AudioFormat format, TagLib::IOStream* stream) {
    std::unique_ptr<TagLib::File> opened;
    switch (format) {
        case AudioFormat::kMp4:
            opened = std::make_unique<TagLib::MP4::File>(stream, false);
            break;
        case AudioFormat::kOggVorbis:
            opened = std::make_unique<TagLib::Ogg::Vorbis::File>(stream, false);
            break;
        case AudioFormat::kOggOpus:
            opened = std::make_unique<TagLib::Ogg::Opus::File>(stream, false);
            break;
        case AudioFormat::kFlac:
            opened = std::make_unique<TagLib::FLAC::File>(
                stream, TagLib::ID3v2::FrameFactory::instance(), false);
            break;
        default:
            return nullptr;
    }
    if (!opened->isValid()) return nullptr;
    return opened;
}

void SetTags(AudioFormat format, TagLib::File& opened, const ChapterTags& tags) {
    if (format == AudioFormat::kMp4) {
        SetMp4Tag(*static_cast<TagLib::MP4::File&>(opened).tag(), tags);
    } else if (format == AudioFormat::kFlac) {
        SetXiphComment(*static_cast<TagLib::FLAC::File&>(opened).xiphComment(true), tags);
    } else {
        SetXiphComment(*static_cast<TagLib::Ogg::XiphComment*>(opened.tag()), tags);
    }
}

// TagLib edits the copy in place. It does not report every failed write (its stream drops
// the result of each), so the copy is read back before it may replace the original.
std::string TagInCopy(AudioFormat format, int original, const fs::path& file,
                      const ChapterTags& tags, TemporaryFile& copy) {
    if (!CopyFrom(original, 0, copy.descriptor())) return FileFailure(file, errno);
    {
        auto stream = StreamOver(copy.descriptor(), false);
        if (!stream) return FileFailure(file, errno);
        const auto opened = OpenTagged(format, stream.get());
        if (!opened) return std::string(kFailure) + "无法读取此音频文件";
        SetTags(format, *opened, tags);
        if (!opened->save()) return std::string(kFailure) + "保存失败";
    }
    auto stream = StreamOver(copy.descriptor(), true);
    if (!stream) return FileFailure(file, errno);
    const auto reread = OpenTagged(format, stream.get());
    const TagLib::Tag* tag = reread ? reread->tag() : nullptr;
    const auto differs = [](const TagLib::String& read, const std::string& written) {
        return !written.empty() && read.to8Bit(true) != written;
    };
    if (!tag || differs(tag->title(), tags.title) || differs(tag->album(), tags.album) ||
        differs(tag->genre(), tags.genre) ||
        (tags.track > 0 && tag->track() != static_cast<unsigned>(tags.track))) {
        return std::string(kFailure) + "写入后读回的标签不符";
    }
    return {};
}

const char* UnsupportedWords(AudioFormat format) {
    switch (format) {
        case AudioFormat::kAdts:
            return "不支持为 AAC (ADTS) 文件写标签";
        case AudioFormat::kWave:
            return "不支持为 WAV 文件写标签";
        case AudioFormat::kOggOther:
            return "不支持为这种 Ogg 文件写标签";
        default:
            return "不认识的音频格式";
    }
}

}  // namespace

std::string TagChapterFile(const fs::path& file, const ChapterTags& tags) {
    const FileDescriptor original(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!original || ::fstat(original.get(), &status) != 0) return FileFailure(file, errno);
    std::string head;
    if (!ReadAt(original.get(), head, kAudioFormatBytes, 0)) return FileFailure(file, errno);

    const AudioFormat format = AudioFormatOf(head);
    switch (format) {
        case AudioFormat::kMpeg:
        case AudioFormat::kMp4:
        case AudioFormat::kOggVorbis:
        case AudioFormat::kOggOpus:
        case AudioFormat::kFlac:
            break;
        default:
            return std::string(kFailure) + UnsupportedWords(format);
    }
    // The tagged file in the making, beside the original.
    TemporaryFile copy(file, ".tag-");
    if (!copy) return FileFailure(file, errno);
    const std::string failure = format == AudioFormat::kMpeg
                                    ? TagMpeg(original.get(), head, file, tags, copy)
                                    : TagInCopy(format, original.get(), file, tags, copy);
    if (!failure.empty()) return failure;
    // The copy takes the original's place with the original's permissions.
    if (::fchmod(copy.descriptor(), status.st_mode & 07777) != 0) return FileFailure(file, errno);
    if (const int error = copy.Seal()) return FileFailure(file, error);
    if (const int error = copy.Replace(file)) return FileFailure(file, error);
    return {};
}

}  // namespace vantrel
