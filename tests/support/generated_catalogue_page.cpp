/*
 * Builds a catalogue page body on demand from a fixed head, a run of equal-length chapter links
 * and a fixed tail, so that any byte range can be produced without holding the page. The layout
 * renders CataloguePage once with no chapters to cut out the head and tail. It keeps one link
 * template whose two seven-digit fields are rewritten for each chapter. GeneratedCataloguePage
 * shares the layout with the response's generator, which calls Write for each chunk the server
 * sends.
 */
#include "support/generated_catalogue_page.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "support/fixture_pages.h"
#include "text/code_page.h"

namespace vantrel::test {

namespace {

constexpr int kDigits = 7;

// The page in three parts: what comes before the links, the links, what follows them.
class CataloguePageLayout {
public:
    // Assumes the page without chapters ends with exactly tail: head_ is everything before it, and
    // tail_ is the rest of that page, so it holds the same bytes.
    CataloguePageLayout(const FixtureBook& book, int chapterCount) : chapterCount_(chapterCount) {
        const std::string tail = "</ul></div>\r\n</body>\r\n</html>\r\n";
        FixtureBook withoutChapters = book;
        withoutChapters.chapters.clear();
        const std::string empty = CataloguePage(withoutChapters);
        head_ = empty.substr(0, empty.size() - tail.size());
        tail_ = empty.substr(head_.size());
        const std::string before = "<li><a href=\"/yousheng/";
        firstDigits_ = before.size();
        const std::string middle = Utf8ToText(".htm\">第").str();
        // The second number starts after the first number's seven digits and the text between
        // them, both measured in bytes of the converted strings.
        secondDigits_ = firstDigits_ + kDigits + middle.size();
        link_ = before + std::string(kDigits, '0') + middle + std::string(kDigits, '0') +
                Utf8ToText("集.mp3</a></li>\r\n").str();
    }

    std::int64_t size() const {
        return static_cast<std::int64_t>(head_.size() + tail_.size()) + LinksSize();
    }

    void Write(std::int64_t offset, std::span<char> chunk) const {
        std::string link = link_;
        for (std::size_t i = 0; i < chunk.size();) {
            const std::int64_t at = offset + static_cast<std::int64_t>(i);
            const std::string_view source = PieceAt(at, link);
            const std::size_t count = std::min(source.size(), chunk.size() - i);
            std::copy_n(source.data(), count, chunk.data() + i);
            i += count;
        }
    }

private:
    std::int64_t LinksSize() const {
        return static_cast<std::int64_t>(link_.size()) * chapterCount_;
    }

    // The bytes from at to the end of the part that holds it; link is scratch for a link.
    std::string_view PieceAt(std::int64_t at, std::string& link) const {
        const auto headSize = static_cast<std::int64_t>(head_.size());
        if (at < headSize) return std::string_view(head_).substr(at);
        at -= headSize;
        if (at >= LinksSize()) return std::string_view(tail_).substr(at - LinksSize());
        const auto linkSize = static_cast<std::int64_t>(link_.size());
        // Here at counts from the first link. With links of L bytes, at = 2L + 5 is chapter 3,
        // five bytes in, and both digit fields become 0000003.
        const std::string number = Number(static_cast<int>(at / linkSize) + 1);
        link.replace(firstDigits_, kDigits, number);
        link.replace(secondDigits_, kDigits, number);
        return std::string_view(link).substr(at % linkSize);
    }

    // Left-pads with zeros to seven digits, so 42 becomes 0000042 and every link keeps the
    // template's length.
    static std::string Number(int chapter) {
        std::string digits = std::to_string(chapter);
        return std::string(kDigits - digits.size(), '0') + digits;
    }

    int chapterCount_;
    std::string head_;
    std::string tail_;
    std::string link_;
    std::size_t firstDigits_ = 0;
    std::size_t secondDigits_ = 0;
};

}  // namespace

Response GeneratedCataloguePage(const FixtureBook& book, int chapterCount) {
    // Shared so that the generator, and every copy of the Response that holds it, keeps the layout
    // alive after this function returns.
    const auto layout = std::make_shared<const CataloguePageLayout>(book, chapterCount);
    Response response;
    response.headers = {{"Content-Type", "text/html; charset=gb2312"}};
    response.generatedSize = layout->size();
    response.generator = [layout](std::int64_t offset, std::span<char> chunk) {
        layout->Write(offset, chunk);
    };
    return response;
}

}  // namespace vantrel::test
