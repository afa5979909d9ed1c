#include "workflow/download_chapters.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

#include "base/wrapping_int.h"
#include "text/bytes_ops.h"
#include "text/code_page.h"
#include "text/regex_object.h"
#include "text/text_slice.h"
#include "text/url_encode.h"
#include "workflow/chapter_file_name.h"
#include "workflow/download_folder.h"
#include "workflow/download_report.h"
#include "workflow/file_finisher.h"
#include "workflow/media_fetch.h"
#include "workflow/page_fetch.h"
#include "workflow/run_file_names.h"

namespace vantrel {

namespace {

struct Chapter {
    int number = 0;
    Text name{};
    ActivityProgress activity;
};

const Text& MediaPathPattern() {
    static const Text pattern(R"(url\[3\]= \"(.*?)\"\;)");
    return pattern;
}

// The media file's address on the play page, which names the bare media host when the page
// holds none.
struct MediaAddress {
    Text path;
    Text address;
};

MediaAddress MediaAddressOn(const Site& site, const Text& playPage, RegexObject& pattern) {
    pattern.Create(MediaPathPattern(), playPage);
    Text path = pattern.SubmatchText(1, 1);
    return MediaAddress{.path = path, .address = Text("http://") + site.mediaHost + path};
}

// One download: the chapters of a request, each fetched in turn while the one before is
// finished on disk.
class DownloadRun {
public:
    DownloadRun(const Book& book, const Session& session, ActivityObserver& observer,
                const DownloadKeepers& keepers, const DownloadFolder& folder)
        : book_(book), session_(session), observer_(observer), keepers_(keepers), folder_(folder) {}

    void Download(const ChapterRange& range);
    void Download(const std::vector<int>& numbers);
    // Waits for the last files to be put in place.
    DownloadResult Finish();

private:
    bool DownloadChapter(Chapter& chapter);
    MediaAddress ReadPlayPage(Bytes&& body);
    bool SaveMediaFile(Chapter& chapter, const Text& mediaAddress);
    void SettleFinishedFiles(const std::vector<FileFinisher::Outcome>& outcomes);

    const Book& book_;
    const Session& session_;
    ActivityObserver& observer_;
    const DownloadKeepers& keepers_;
    const DownloadFolder& folder_;
    DownloadReport report_;
    RunFileNames fileNames_;
    FileFinisher finisher_;
};

// Walks only the passes whose chapters the book lists, so a range reaching far beyond it
// costs one outcome, not a pass per chapter.
void DownloadRun::Download(const ChapterRange& range) {
    const ListedPasses listed = PassesWithListRows(range, book_.chapterCount);
    if (listed.empty()) {
        report_.NotListed(range.first, range.count);
        return;
    }
    report_.NotListed(range.first, listed.firstPass - 1);
    for (int pass = listed.firstPass; pass <= listed.lastPass; ++pass) {
        SettleFinishedFiles(finisher_.TakeOutcomes());
        const int number = WrappingAdd(range.first, pass - 1);
        Chapter chapter{.number = number,
                        .name = book_.chapters.Name(number),
                        .activity = {.stage = ActivityProgress::Stage::kPlayPage,
                                     .chapterOrdinal = pass,
                                     .chapterCount = range.count,
                                     .chapterNumber = number}};
        if (!DownloadChapter(chapter)) return;
    }
    report_.NotListed(WrappingAdd(range.first, listed.lastPass), range.count - listed.lastPass);
}

void DownloadRun::Download(const std::vector<int>& numbers) {
    const int count = static_cast<int>(numbers.size());
    for (int ordinal = 1; ordinal <= count; ++ordinal) {
        SettleFinishedFiles(finisher_.TakeOutcomes());
        const int number = numbers[static_cast<std::size_t>(ordinal - 1)];
        if (!book_.chapters.Holds(number)) {
            report_.NotListed(number, 1);
            continue;
        }
        Chapter chapter{.number = number,
                        .name = book_.chapters.Name(number),
                        .activity = {.stage = ActivityProgress::Stage::kPlayPage,
                                     .chapterOrdinal = ordinal,
                                     .chapterCount = count,
                                     .chapterNumber = number}};
        if (!DownloadChapter(chapter)) return;
    }
}

DownloadResult DownloadRun::Finish() {
    SettleFinishedFiles(finisher_.WaitForAll());
    return report_.TakeResult();
}

void DownloadRun::SettleFinishedFiles(const std::vector<FileFinisher::Outcome>& outcomes) {
    for (const FileFinisher::Outcome& outcome : outcomes) {
        report_.Settle(outcome.ticket, outcome.failure, outcome.detail);
    }
}

// One chapter of the download; false when the user stopped it.
bool DownloadRun::DownloadChapter(Chapter& chapter) {
    chapter.activity.chapterName = chapter.name;
    if (!observer_.ShowProgress(chapter.activity)) {
        report_.Stopped(chapter.number, chapter.name);
        return false;
    }
    if (chapter.name.empty()) {
        report_.NotListed(chapter.number, 1);
        return true;
    }

    Bytes body;
    const TryOutcome page =
        FetchPage(observer_, chapter.activity, PlayPageAddress(session_.site, book_, chapter.name),
                  {.method = kHttpGet}, body);
    if (page.end == TryOutcome::End::kStopped) {
        report_.Stopped(chapter.number, chapter.name);
        return false;
    }
    const MediaAddress media = ReadPlayPage(std::move(body));
    if (!page.done()) {
        report_.Failed(chapter.number, chapter.name, page.reason, page.detail);
        return true;
    }
    // Without a path the address names the bare media host: whatever it answers is not
    // this chapter.
    if (media.path.empty()) {
        report_.Failed(chapter.number, chapter.name, Utf8ToText("页面中没有媒体地址"));
        return true;
    }
    return SaveMediaFile(chapter, media.address);
}

// The media address on a play page, which the keepers are told of whether or not the page
// arrived whole, as they always were.
MediaAddress DownloadRun::ReadPlayPage(Bytes&& body) {
    RegexObject ownPattern;
    Text page = BytesToText(std::move(body));
    MediaAddress media = MediaAddressOn(
        session_.site, page, keepers_.mediaPattern ? *keepers_.mediaPattern : ownPattern);
    if (keepers_.playPage) *keepers_.playPage = std::move(page);
    if (keepers_.mediaAddress) *keepers_.mediaAddress = media.address;
    return media;
}

// Fetches the media file into a part file and hands it on to be put in place; false when
// the user stopped the transfer.
bool DownloadRun::SaveMediaFile(Chapter& chapter, const Text& mediaAddress) {
    chapter.activity.stage = ActivityProgress::Stage::kMediaFile;
    const std::string fileName = fileNames_.Claim(chapter.name);
    auto file = std::make_unique<PartFile>(folder_, fileName);
    if (!file->Open()) {
        report_.Failed(chapter.number, chapter.name, file->error(), file->detail());
        return true;
    }
    const TryOutcome media = FetchMediaFile(observer_, chapter.activity, mediaAddress, *file);
    if (media.end == TryOutcome::End::kStopped) {
        report_.Stopped(chapter.number, chapter.name);
        return false;
    }
    if (!media.done()) {
        report_.Failed(chapter.number, chapter.name, media.reason, media.detail);
        return true;
    }
    const bool sharedName = fileName != ChapterFileName(chapter.name);
    const int ticket =
        report_.Saving(chapter.number, chapter.name, fileName, sharedName, file->size());
    finisher_.Finish(ticket, std::move(file));
    return true;
}

}  // namespace

Text PlayPageAddress(const Site& site, const Book& book, const Text& chapterName) {
    return Concat(Text("https://"), site.webHost, Text("/play/yousheng/flash.asp?id="), book.id,
                  Text("&inum=1&flei="), UrlEncode(book.category), Text("&bookname="),
                  UrlEncode(book.name), Text("&filename="), UrlEncode(chapterName),
                  Text(".mp3&rand=15&nexturl=play_27417_1.htm"));
}

DownloadResult DownloadChapters(const Book& book, const DownloadRequest& request,
                                const Session& session, ActivityObserver& observer,
                                const DownloadKeepers& keepers) {
    std::error_code error;
    const std::optional<DownloadFolder> folder = DownloadFolder::Prepare(request.folder, error);
    if (!folder) {
        DownloadResult result;
        result.folder = request.folder;
        result.failure = DownloadFailure{.kind = DownloadFailure::Kind::kFolder,
                                         .reason = FolderFailureText(request.folder, error),
                                         .detail = Text(error.message())};
        return result;
    }
    DownloadRun run(book, session, observer, keepers, *folder);
    std::visit([&run](const auto& chapters) { run.Download(chapters); }, request.chapters);
    DownloadResult result = run.Finish();
    result.folder = folder->path();
    return result;
}

}  // namespace vantrel
