// Tagging one chapter of about 1 MiB as a download does once the file is whole: a copy with
// the new tag ahead of the audio, put on disk and renamed over the chapter. The file is
// written afresh, untimed, before each turn. fsync dominates on a real disk; the figure
// against a chapter's transfer time shows whether tagging may run while the next chapter
// downloads or can simply follow it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "support/audio_fixtures.h"
#include "support/silent_mp3.h"
#include "support/temporary_folder.h"
#include "workflow/chapter_tags.h"

namespace vantrel {
namespace {

// Silent MP3 frames of 417 bytes, 38.28 a second: 66 s come to about 1 MiB.
constexpr double kSeconds = 66.0;

const ChapterTags kTags{
    .title = "第7集 桃园结义", .album = "三国演义", .genre = "评书", .track = 7, .trackCount = 220};

void TagChapter(benchmark::State& state, const std::string& mp3) {
    const test::TemporaryFolder folder;
    const std::filesystem::path chapter = folder.path() / "第7集.mp3.part";
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(chapter, std::ios::binary | std::ios::trunc) << mp3;
        state.ResumeTiming();
        if (const std::string why = TagChapterFile(chapter, kTags); !why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mp3.size()));
}

void BM_TagUntaggedMp3(benchmark::State& state) { TagChapter(state, test::UntaggedMp3(kSeconds)); }

// The server's own ID3v2.4 tag, replaced.
void BM_TagMp3WithServerTag(benchmark::State& state) {
    TagChapter(state, test::SilentMp3("服务器的标题", kSeconds));
}

BENCHMARK(BM_TagUntaggedMp3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TagMp3WithServerTag)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
