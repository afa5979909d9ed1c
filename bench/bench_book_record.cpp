// The book's record and playlist as a long book sees them: the playlist of 10,000 chapters
// written whole (text, data and folder put on disk, rename), and a record of 1,000 chapters
// loaded and every chapter's file looked at, as a run does before it decides what to fetch.
// Saving that record, which a run does after every chapter, is timed alongside.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "support/temporary_folder.h"
#include "text/code_page.h"
#include "workflow/book_record_file.h"
#include "workflow/chapter_file_name.h"
#include "workflow/playlist.h"

namespace vantrel {
namespace {

RecordedChapter Chapter(int number) {
    RecordedChapter chapter;
    chapter.number = number;
    chapter.name = "第" + std::to_string(number) + "集 三国演义";
    chapter.fileName = ChapterFileName(Utf8ToText(chapter.name));
    chapter.size = 1 << 20;
    chapter.sha256 = std::string(64, 'e');
    chapter.mediaAddress = "http://media.example/mp3/27417/" + std::to_string(number) + ".mp3";
    chapter.etag = "\"65f2a1b3-100000\"";
    chapter.lastModified = "Wed, 01 May 2024 08:30:00 GMT";
    chapter.savedAt = "2024-05-01T08:30:00Z";
    return chapter;
}

DownloadFolder OpenFolder(const test::TemporaryFolder& temporary) {
    std::error_code error;
    return std::move(*DownloadFolder::Open(temporary.path(), error));
}

RecordedBook Book() { return RecordedBook{"27417", "三国演义", "评书", "https://b/27417.htm", {}}; }

void BM_WritePlaylist(benchmark::State& state) {
    const test::TemporaryFolder temporary;
    const DownloadFolder folder = OpenFolder(temporary);
    std::vector<RecordedChapter> chapters;
    for (int number = 1; number <= state.range(0); ++number) chapters.push_back(Chapter(number));
    for (auto _ : state) {
        const Text failure = WritePlaylist(folder, Utf8ToText("三国演义"), chapters);
        if (!failure.empty()) state.SkipWithError(TextToUtf8(failure).c_str());
    }
}
BENCHMARK(BM_WritePlaylist)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The record of range(0) chapters, each file present: 1,000 files of a few bytes each,
// recorded with their real sizes.
struct SavedBook {
    explicit SavedBook(int chapterCount) : folder(OpenFolder(temporary)) {
        BookRecordFile record(folder, Book());
        for (int number = 1; number <= chapterCount; ++number) {
            RecordedChapter chapter = Chapter(number);
            chapter.size = 3;
            std::ofstream(temporary.path() / chapter.fileName) << "mp3";
            record.Record(std::move(chapter));
        }
        record.Save();
    }
    test::TemporaryFolder temporary;
    DownloadFolder folder;
};

void BM_LoadRecordAndCheckFiles(benchmark::State& state) {
    const SavedBook saved(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BookRecordFile record(saved.folder, Book());
        if (!record.Load()) state.SkipWithError("the record did not load");
        int present = 0;
        for (int number = 1; number <= state.range(0); ++number) present += record.IsSaved(number);
        if (present != state.range(0)) state.SkipWithError("a chapter counts as missing");
    }
}
BENCHMARK(BM_LoadRecordAndCheckFiles)->Arg(1'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveRecord(benchmark::State& state) {
    const SavedBook saved(static_cast<int>(state.range(0)));
    BookRecordFile record(saved.folder, Book());
    record.Load();
    for (auto _ : state) {
        if (!record.Save()) state.SkipWithError("the record was not saved");
    }
}
BENCHMARK(BM_SaveRecord)->Arg(1'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
