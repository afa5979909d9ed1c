#include "workflow/download_chapters.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>

#include "base/wrapping_int.h"
#include "text/bytes_ops.h"
#include "text/code_page.h"
#include "text/text_slice.h"
#include "text/url_encode.h"
#include "workflow/book_folder.h"
#include "workflow/book_record_file.h"
#include "workflow/chapter_file_name.h"
#include "workflow/chapter_tags.h"
#include "workflow/download_folder.h"
#include "workflow/download_report.h"
#include "workflow/file_digest.h"
#include "workflow/file_finisher.h"
#include "workflow/folder_lock.h"
#include "workflow/media_fetch.h"
#include "workflow/page_fetch.h"
#include "workflow/playlist.h"
#include "workflow/retry_pause.h"
#include "workflow/run_file_names.h"
#include "workflow/utc_time.h"

namespace vantrel {

namespace {

// While files come fast the record is written at most this often, and at the end: it costs
// two trips to the disk each time, and what it lags behind is only fetched again after a
// crash, never lost.
constexpr std::chrono::milliseconds kRecordSavedEvery{500};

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

// "007 ": the chapter's number, as wide as the book's last one and at least three digits.
std::string NumberPrefix(int number, int chapterCount) {
    const std::size_t width = std::max<std::size_t>(3, std::to_string(chapterCount).size());
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits + " ";
}

RecordedBook RecordedBookOf(const Book& book) {
    return RecordedBook{.id = TextToUtf8(book.id),
                        .name = TextToUtf8(book.name),
                        .category = TextToUtf8(book.category),
                        .catalogueAddress = TextToUtf8(book.address),
                        .chapters = {}};
}

DownloadResult FailedDownload(const std::filesystem::path& folder, DownloadFailure::Kind kind,
                              Text reason, Text detail = Text()) {
    DownloadResult result;
    result.folder = folder;
    result.failure =
        DownloadFailure{.kind = kind, .reason = std::move(reason), .detail = std::move(detail)};
    return result;
}

// One download: the chapters of a request, each fetched in turn while the one before is
// finished on disk, and entered in the folder's record once it is. The record is updated
// and written on the finisher's thread, off the path of the transfers, and written once
// for all the files finished together; whatever touches it holds recordMutex_.
class DownloadRun {
public:
    DownloadRun(const Book& book, const DownloadRequest& request, const Session& session,
                ActivityObserver& observer, const DownloadKeepers& keepers,
                const DownloadFolder& folder, BookRecordFile* record)
        : book_(book),
          options_(request.options),
          session_(session),
          observer_(observer),
          keepers_(keepers),
          folder_(folder),
          record_(record),
          finisher_({.placed = [this](const FileFinisher::Outcome& file) { RecordPlaced(file); },
                     .idle = [this] { SaveRecordIfChanged(kRecordSavedEvery); }}) {
        ReserveRecordedNames(request.chapters);
    }

    void Download(const ChapterRange& range);
    void Download(const std::vector<int>& numbers);
    // Waits for the last files to be put in place, and writes the playlist.
    DownloadResult Finish();

private:
    void ReserveRecordedNames(const ChapterSelection& chapters);
    bool Visit(Chapter& chapter);
    bool SkipIfSaved(Chapter& chapter);
    bool PauseBeforeNextChapter(const Chapter& chapter);
    bool DownloadChapter(Chapter& chapter);
    MediaAddress ReadPlayPage(Bytes&& body);
    bool SaveMediaFile(Chapter& chapter, const MediaAddress& media);
    std::string FileNameFor(const Chapter& chapter);
    Text OwnFileName(const Chapter& chapter) const;
    ChapterTags TagsFor(const Chapter& chapter) const;
    void SettleFinishedFiles(const std::vector<FileFinisher::Outcome>& outcomes);
    void RecordPlaced(const FileFinisher::Outcome& file);
    // Writes the record when something changed and, when given, that long has passed since
    // it was last written.
    void SaveRecordIfChanged(std::chrono::milliseconds notSoonerThan = {});
    bool Stopped(const Chapter& chapter);
    // Whether a file's size and digest are wanted once it is in place: for the record, and
    // when tags change the size. Reading a file back costs the plain download time.
    bool DescribesFiles() const { return record_ != nullptr || options_.tags; }

    const Book& book_;
    const DownloadOptions& options_;
    const Session& session_;
    ActivityObserver& observer_;
    const DownloadKeepers& keepers_;
    const DownloadFolder& folder_;
    BookRecordFile* const record_;
    DownloadReport report_;
    RunFileNames fileNames_;
    bool fetchedLast_ = false;  // the last chapter went to the network

    std::mutex recordMutex_;
    std::map<int, RecordedChapter> recording_;  // by ticket: files being finished
    bool recordChanged_ = false;                // since it was last written
    std::chrono::steady_clock::time_point recordSavedAt_{};
    bool recordedAny_ = false;
    Text notice_;

    FileFinisher finisher_;  // last: its thread ends before what it reports to goes
};

// Files the record holds that this run does not fetch again keep their names: another
// book's chapters in a shared folder, and this book's chapters the run passes over.
void DownloadRun::ReserveRecordedNames(const ChapterSelection& chapters) {
    if (!record_) return;
    // Looked up once per recorded chapter: a set, since a list may hold the whole book.
    const auto* listed = std::get_if<std::vector<int>>(&chapters);
    const std::unordered_set<int> listedNumbers =
        listed ? std::unordered_set<int>(listed->begin(), listed->end())
               : std::unordered_set<int>();
    const auto selected = [&](int number) {
        if (listed) return listedNumbers.contains(number);
        const ChapterRange& range = std::get<ChapterRange>(chapters);
        const std::int64_t offset = std::int64_t{number} - range.first;
        return offset >= 0 && offset < range.count;
    };
    const std::string bookId = TextToUtf8(book_.id);
    for (const RecordedBook& book : record_->record().books) {
        for (const RecordedChapter& chapter : book.chapters) {
            const bool fetchedAgain = book.id == bookId && selected(chapter.number) &&
                                      (options_.force || !record_->IsSaved(chapter.number));
            if (!fetchedAgain) fileNames_.Reserve(chapter.fileName);
        }
    }
}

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
        const int number = WrappingAdd(range.first, pass - 1);
        Chapter chapter{.number = number,
                        .name = book_.chapters.Name(number),
                        .activity = {.stage = ActivityProgress::Stage::kPlayPage,
                                     .chapterOrdinal = pass,
                                     .chapterCount = range.count,
                                     .chapterNumber = number}};
        if (!Visit(chapter)) return;
    }
    report_.NotListed(WrappingAdd(range.first, listed.lastPass), range.count - listed.lastPass);
}

void DownloadRun::Download(const std::vector<int>& numbers) {
    const int count = static_cast<int>(numbers.size());
    for (int ordinal = 1; ordinal <= count; ++ordinal) {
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
        if (!Visit(chapter)) return;
    }
}

DownloadResult DownloadRun::Finish() {
    SettleFinishedFiles(finisher_.WaitForAll());
    SaveRecordIfChanged();
    const std::lock_guard lock(recordMutex_);
    if (record_ && recordedAny_) {
        const Text failure = WritePlaylist(folder_, book_.name, record_->book().chapters);
        if (!failure.empty() && notice_.empty()) notice_ = failure;
    }
    DownloadResult result = report_.TakeResult();
    result.folder = folder_.path();
    result.notice = notice_;
    return result;
}

// One chapter of the download; false when the user stopped it.
bool DownloadRun::Visit(Chapter& chapter) {
    SettleFinishedFiles(finisher_.TakeOutcomes());
    chapter.activity.chapterName = chapter.name;
    if (!chapter.name.empty() && SkipIfSaved(chapter)) return !report_.result().stopped;
    if (!observer_.ShowProgress(chapter.activity)) return Stopped(chapter);
    if (chapter.name.empty()) {
        report_.NotListed(chapter.number, 1);
        return true;
    }
    if (!PauseBeforeNextChapter(chapter)) return Stopped(chapter);
    fetchedLast_ = true;
    return DownloadChapter(chapter);
}

bool DownloadRun::Stopped(const Chapter& chapter) {
    report_.Stopped(chapter.number, chapter.name);
    return false;
}

// A chapter the record lists, whose file is there at the recorded size, is not fetched
// again; with tags asked for, one saved without them gets them now. True when passed over.
bool DownloadRun::SkipIfSaved(Chapter& chapter) {
    std::unique_lock lock(recordMutex_);
    if (!record_ || options_.force || !record_->IsSaved(chapter.number)) return false;
    RecordedChapter saved = *record_->Find(chapter.number);
    lock.unlock();
    chapter.activity.stage = ActivityProgress::Stage::kAlreadySaved;
    if (!observer_.ShowProgress(chapter.activity)) {
        Stopped(chapter);
        return true;
    }
    Text tagFailure;
    if (options_.tags && !saved.tagged) {
        tagFailure = Utf8ToText(TagChapterFile(folder_.path() / saved.fileName, TagsFor(chapter)));
        std::error_code unreadable;
        if (tagFailure.empty()) {
            saved.tagged = true;
            saved.sha256 = FileSha256(folder_, saved.fileName, unreadable).value_or("");
            saved.size = static_cast<std::int64_t>(
                std::filesystem::file_size(folder_.path() / saved.fileName, unreadable));
            lock.lock();
            record_->Record(saved);
            recordChanged_ = recordedAny_ = true;
            lock.unlock();
            SaveRecordIfChanged();
        }
    }
    report_.Skipped(chapter.number, chapter.name, saved.fileName, saved.size, tagFailure);
    return true;
}

// The pause the user asked for between chapters, after one that went to the network.
bool DownloadRun::PauseBeforeNextChapter(const Chapter& chapter) {
    if (!fetchedLast_ || options_.pauseBetweenChapters.count() <= 0) return true;
    return PauseWithCountdown(observer_, chapter.activity, &ActivityProgress::nextChapterIn,
                              options_.pauseBetweenChapters);
}

bool DownloadRun::DownloadChapter(Chapter& chapter) {
    Bytes body;
    const TryOutcome page =
        FetchPage(observer_, session_.network, chapter.activity,
                  PlayPageAddress(session_.site, book_, chapter.name), {.method = kHttpGet}, body);
    if (page.end == TryOutcome::End::kStopped) return Stopped(chapter);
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
    return SaveMediaFile(chapter, media);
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

// The name the chapter's file would have were it alone in the folder.
Text DownloadRun::OwnFileName(const Chapter& chapter) const {
    if (!options_.numberedNames) return chapter.name;
    return Text(NumberPrefix(chapter.number, book_.chapterCount)) + chapter.name;
}

std::string DownloadRun::FileNameFor(const Chapter& chapter) {
    return fileNames_.Claim(OwnFileName(chapter));
}

ChapterTags DownloadRun::TagsFor(const Chapter& chapter) const {
    return ChapterTags{.title = TextToUtf8(chapter.name),
                       .album = TextToUtf8(book_.name),
                       .genre = TextToUtf8(book_.category),
                       .track = chapter.number,
                       .trackCount = book_.chapterCount};
}

// Fetches the media file into a part file and hands it on to be put in place; false when
// the user stopped the transfer.
bool DownloadRun::SaveMediaFile(Chapter& chapter, const MediaAddress& media) {
    chapter.activity.stage = ActivityProgress::Stage::kMediaFile;
    const std::string fileName = FileNameFor(chapter);
    auto file = std::make_unique<PartFile>(folder_, fileName);
    // Tags change the bytes, which are then digested as placed.
    if (record_ && !options_.tags) file->DigestAsWritten();
    if (!file->Open()) {
        report_.Failed(chapter.number, chapter.name, file->error(), file->detail());
        return true;
    }
    MediaValidators validators;
    const TryOutcome fetched = FetchMediaFile(observer_, session_.network, chapter.activity,
                                              media.address, *file, validators);
    if (fetched.end == TryOutcome::End::kStopped) return Stopped(chapter);
    if (!fetched.done()) {
        report_.Failed(chapter.number, chapter.name, fetched.reason, fetched.detail);
        return true;
    }
    const bool sharedName = fileName != ChapterFileName(OwnFileName(chapter));
    const int ticket =
        report_.Saving(chapter.number, chapter.name, fileName, sharedName, file->size());
    if (record_) {
        const std::lock_guard lock(recordMutex_);
        recording_.emplace(ticket, RecordedChapter{.number = chapter.number,
                                                   .name = TextToUtf8(chapter.name),
                                                   .fileName = fileName,
                                                   .size = 0,
                                                   .sha256 = {},
                                                   .mediaAddress = TextToUtf8(media.address),
                                                   .etag = validators.etag,
                                                   .lastModified = validators.lastModified,
                                                   .savedAt = {},
                                                   .tagged = options_.tags});
    }
    std::optional<ChapterTags> tags;
    if (options_.tags) tags = TagsFor(chapter);
    finisher_.Finish(ticket, std::move(file), std::move(tags), DescribesFiles());
    return true;
}

void DownloadRun::SettleFinishedFiles(const std::vector<FileFinisher::Outcome>& outcomes) {
    for (const FileFinisher::Outcome& outcome : outcomes) {
        report_.Settle(outcome.ticket, outcome.failure, outcome.detail);
        if (!outcome.failure.empty()) continue;
        ChapterOutcome& chapter = report_.Outcome(outcome.ticket);
        if (DescribesFiles()) chapter.bytes = outcome.size;
        chapter.tagFailure = outcome.tagFailure;
        observer_.ChapterSaved(chapter.number, chapter.fileName);
    }
}

// The finisher's thread: the chapter is whole on disk under its final name, and only now
// does the record say so.
void DownloadRun::RecordPlaced(const FileFinisher::Outcome& file) {
    const std::lock_guard lock(recordMutex_);
    auto entry = recording_.extract(file.ticket);
    if (!record_ || entry.empty()) return;
    RecordedChapter& chapter = entry.mapped();
    chapter.size = file.size;
    chapter.sha256 = file.sha256;
    chapter.savedAt = UtcTimeText(std::chrono::system_clock::now());
    chapter.tagged = chapter.tagged && file.tagFailure.empty();
    record_->Record(std::move(chapter));
    recordChanged_ = recordedAny_ = true;
}

// A record that cannot be written half-way through costs no file: the chapters stay on disk
// and are fetched again next time, and the user hears why once.
void DownloadRun::SaveRecordIfChanged(std::chrono::milliseconds notSoonerThan) {
    const std::lock_guard lock(recordMutex_);
    if (!record_ || !recordChanged_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - recordSavedAt_ < notSoonerThan) return;
    recordChanged_ = false;
    recordSavedAt_ = now;
    if (!record_->Save() && notice_.empty()) notice_ = record_->error();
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
    const std::optional<DownloadFolder> downloadFolder =
        DownloadFolder::Prepare(request.folder, error);
    if (!downloadFolder) {
        return FailedDownload(request.folder, DownloadFailure::Kind::kFolder,
                              FolderFailureText(request.folder, error), Text(error.message()));
    }
    std::optional<DownloadFolder> bookFolder;
    if (request.options.bookFolder) {
        const BookFolder chosen =
            ChooseBookFolder(downloadFolder->path(), TextToUtf8(book.id), book.name);
        bookFolder = OpenBookFolder(chosen, error);
        if (!bookFolder) {
            return FailedDownload(chosen.path, DownloadFailure::Kind::kFolder,
                                  FolderFailureText(chosen.path, error), Text(error.message()));
        }
    }
    const DownloadFolder& folder = bookFolder ? *bookFolder : *downloadFolder;

    std::optional<FolderLock> lock;
    std::optional<BookRecordFile> record;
    Text notice;
    if (request.options.keepRecord) {
        Text busy;
        lock = FolderLock::Take(folder, busy);
        if (!lock) return FailedDownload(folder.path(), DownloadFailure::Kind::kBusy, busy);
        record.emplace(folder, RecordedBookOf(book));
        if (!record->Load() || !record->CheckWritable()) {
            return FailedDownload(folder.path(), DownloadFailure::Kind::kRecord, record->error(),
                                  record->detail());
        }
        notice = record->notice();
    }

    DownloadRun run(book, request, session, observer, keepers, folder, record ? &*record : nullptr);
    std::visit([&run](const auto& chapters) { run.Download(chapters); }, request.chapters);
    DownloadResult result = run.Finish();
    if (!notice.empty()) result.notice = notice;
    return result;
}

}  // namespace vantrel
