#include "text/regex_subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/code_page.h"

namespace vantrel {
namespace {

// Every byte sequence a page can hold at the start of a character, each on a line of its own:
// every single byte, and every byte from 0x81 up followed by every second byte. Which of
// them form characters, and how many, is the converter's business; each line must still
// begin where it begins in the text.
std::vector<std::string> EveryLeadingSequence() {
    std::vector<std::string> lines;
    for (int first = 0x01; first <= 0xFF; ++first) {
        if (first != '\n') lines.push_back(std::string(1, static_cast<char>(first)));
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int second = 0x01; second <= 0xFF; ++second) {
            if (second != '\n')
                lines.push_back({static_cast<char>(lead), static_cast<char>(second)});
        }
    }
    return lines;
}

TEST(RegexSubject, LocatesEveryCharacterAtItsOwnBytes) {
    std::string page;
    std::vector<std::size_t> lineStarts;
    for (const std::string& line : EveryLeadingSequence()) {
        lineStarts.push_back(page.size());
        page += line + '\n';
    }
    page += "\x81";  // a first byte with nothing after it ends the page
    const RegexSubject subject{SharedText(Text(page))};
    const std::string_view utf8 = subject.utf8();

    // A line feed in UTF-8 is always the character itself, so the lines can be found there.
    RegexSubject::Place walked;
    std::size_t utf8Start = 0;
    for (std::size_t line = 0; line < lineStarts.size(); ++line) {
        walked = subject.Locate(utf8Start, walked);
        ASSERT_EQ(walked.text, lineStarts[line]) << "line " << line;
        if (line % 97 == 0) {  // from the nearest landmark instead: the same place
            const RegexSubject::Place fromLandmark = subject.Locate(utf8Start, {});
            ASSERT_EQ(fromLandmark.text, walked.text) << "line " << line;
            ASSERT_EQ(fromLandmark.characters, walked.characters) << "line " << line;
        }
        utf8Start = utf8.find('\n', utf8Start) + 1;
    }

    // Characters are counted as the UTF-16 units of the same text.
    const RegexSubject::Place end = subject.Locate(utf8.size(), walked);
    EXPECT_EQ(end.text, page.size());
    EXPECT_EQ(end.characters,
              static_cast<std::size_t>(TextToUtf16(Text(page), kGbkCodePage).length() / 2 - 1));
}

TEST(RegexSubject, AnEmptyTextHasOnePlace) {
    const RegexSubject subject{SharedText()};
    EXPECT_TRUE(subject.utf8().empty());
    const RegexSubject::Place place = subject.Locate(0, {});
    EXPECT_EQ(place.text, 0u);
    EXPECT_EQ(place.characters, 0u);
}

// Windows of one to three bytes put an edge between any two bytes of the page: inside every
// character, after every byte that begins none. Keeping only the last character in hand, as
// a search that looks behind at one does, the windows add up to the page's whole UTF-8 form
// and every window ends where one window over the page has that place.
TEST(RegexSubject, WindowsOfAFewBytesEndWhereOneWindowHasTheirPlace) {
    std::string page;
    for (const std::string& line : EveryLeadingSequence()) page += line + '\n';
    page += "\x81";
    const RegexSubject whole{SharedText(Text(page)), page.size()};
    for (std::size_t window = 1; window <= 3; ++window) {
        RegexSubject subject{SharedText(Text(page)), window};
        std::string converted(subject.utf8());
        RegexSubject::Place walked;
        while (!subject.complete()) {
            const std::string_view inHand = subject.utf8();
            std::size_t lastCharacter = inHand.size() - 1;
            while ((static_cast<unsigned char>(inHand[lastCharacter]) & 0xC0) == 0x80) {
                --lastCharacter;
            }
            const std::size_t end = subject.end().utf8;
            subject.DropBefore(subject.begin().utf8 + lastCharacter);
            subject.ConvertNextWindow();
            converted += subject.utf8().substr(end - subject.begin().utf8);

            walked = whole.Locate(subject.end().utf8, walked);
            const RegexSubject::Place inWindows =
                subject.Locate(subject.end().utf8, subject.begin());
            ASSERT_EQ(subject.end().text, walked.text) << "windows of " << window;
            ASSERT_EQ(subject.end().characters, walked.characters) << "windows of " << window;
            ASSERT_EQ(inWindows.text, walked.text) << "windows of " << window;
        }
        EXPECT_EQ(converted, whole.utf8()) << "windows of " << window;
    }
}

}  // namespace
}  // namespace vantrel
