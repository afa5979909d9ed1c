/*
 * Builds the one fixed test book. CatalogueOnlyBook makes the chapter list with empty audio, and
 * SampleBook starts from that list and fills each chapter with silent MP3 bytes whose title is the
 * book name, a space, and the chapter name.
 */
#include "support/fixture_book.h"

#include <algorithm>

#include "support/silent_mp3.h"

namespace vantrel::test {

FixtureBook SampleBook(int chapterCount, double secondsPerChapter) {
    FixtureBook book = CatalogueOnlyBook(chapterCount);
    for (FixtureChapter& chapter : book.chapters) {
        chapter.audio = SilentMp3(book.name + " " + chapter.name, secondsPerChapter);
    }
    return book;
}

FixtureBook CatalogueOnlyBook(int chapterCount) {
    FixtureBook book{.id = "27417", .category = "评书,经典", .name = "三国演义", .chapters = {}};
    // A negative count reserves nothing and yields no chapters.
    book.chapters.reserve(static_cast<std::size_t>(std::max(chapterCount, 0)));
    for (int number = 1; number <= chapterCount; ++number) {
        // Chapters are numbered from 1, so 3 chapters give 第1集, 第2集 and 第3集.
        book.chapters.push_back({"第" + std::to_string(number) + "集", {}});
    }
    return book;
}

}  // namespace vantrel::test
