/*
 * Runs the book site on two TestHttpServers: an HTTPS web host for the catalogue and play pages,
 * and a plain-HTTP media host for the chapter files. Each handler first looks for an override set
 * through a Serve method, under mutex_, and otherwise builds the default answer from the book.
 * book_, the GBK chapter names and the catalogue page are fixed at construction and read without
 * the lock. A play-page request names its chapter by GBK file name, and a media request by path.
 */
#include "support/fixture_site.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "support/fixture_pages.h"
#include "text/code_page.h"

namespace vantrel::test {

namespace {

constexpr std::string_view kPlayPagePath = "/play/yousheng/flash.asp";

// Splits at the first '?'. A target without one gets an empty query.
std::pair<std::string, std::string> SplitTarget(const std::string& target) {
    const auto question = target.find('?');
    if (question == std::string::npos) return {target, ""};
    return {target.substr(0, question), target.substr(question + 1)};
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

// A '%' that is not followed by two hex digits is kept as it stands. '+' is not turned into a
// space.
std::string PercentDecode(std::string_view encoded) {
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
            HexValue(encoded[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        } else {
            decoded += encoded[i];
        }
    }
    return decoded;
}

// Walks the '&'-separated pairs, and the first pair whose name equals key exactly wins. For
// "a=1&filename=x%2Emp3" with key "filename", the result is "x.mp3". A name with no '=' is
// skipped, and a missing key gives "".
std::string QueryValue(const std::string& query, std::string_view key) {
    std::size_t start = 0;
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string_view pair(query.data() + start, end - start);
        if (pair.substr(0, key.size()) == key && pair.size() > key.size() &&
            pair[key.size()] == '=') {
            return PercentDecode(pair.substr(key.size() + 1));
        }
        start = end + 1;
    }
    return "";
}

// All names in one conversion, so that a book of hundreds of thousands of chapters is ready
// at once. A GBK character never holds the byte of a line feed.
std::vector<std::string> GbkChapterNames(const FixtureBook& book) {
    std::string joined;
    for (const FixtureChapter& chapter : book.chapters) joined += chapter.name + '\n';
    const std::string gbk = Utf8ToText(joined).str();
    std::vector<std::string> names;
    names.reserve(book.chapters.size());
    for (std::size_t start = 0; start < gbk.size();) {
        const std::size_t end = gbk.find('\n', start);
        names.push_back(gbk.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Sends body from where it lies on every request instead of copying it into each answer.
Response SharedBodyResponse(std::shared_ptr<const std::string> body, std::string contentType) {
    // The body stays empty here; the generator supplies generatedSize bytes instead.
    Response response = OkResponse("", std::move(contentType));
    response.generatedSize = static_cast<std::int64_t>(body->size());
    // The generator copies chunk.size() bytes starting at offset out of the shared string. The
    // shared_ptr keeps the string alive for as long as any response holds it.
    response.generator = [body = std::move(body)](std::int64_t offset, std::span<char> chunk) {
        body->copy(chunk.data(), chunk.size(), static_cast<std::size_t>(offset));
    };
    return response;
}

}  // namespace

Response OkResponse(std::string body, std::string contentType) {
    Response response;
    response.headers = {{"Content-Type", std::move(contentType)}};
    response.body = std::move(body);
    return response;
}

Response ErrorResponse(int status, std::string reason) {
    Response response = OkResponse("<html><head><title>" + reason + "</title></head><body><h1>" +
                                       reason + "</h1></body></html>",
                                   "text/html");
    response.status = status;
    response.reason = std::move(reason);
    return response;
}

// Members are initialised in declaration order, so book_ is ready before the names and the page
// are built from it.
FixtureSite::FixtureSite(FixtureBook book)
    : book_(std::move(book)),
      gbkChapterNames_(GbkChapterNames(book_)),
      cataloguePage_(std::make_shared<const std::string>(CataloguePage(book_))) {
    // web_ and media_ are declared last, so they are destroyed first, before the data their
    // handlers read.
    web_.SetHandler([this](const RecordedRequest& request) { return AnswerWeb(request); });
    media_.SetHandler([this](const RecordedRequest& request) { return AnswerMedia(request); });
}

std::string FixtureSite::CatalogueUrl() const {
    return web_.Url("/yousheng/disp_" + book_.id + ".htm");
}

void FixtureSite::ServeWebPage(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    webPages_[path] = std::move(response);
}

void FixtureSite::ServePlayPage(int number, Response response) {
    std::lock_guard lock(mutex_);
    playPages_[number] = std::move(response);
}

void FixtureSite::ServeMediaFile(int number, Response response) {
    std::lock_guard lock(mutex_);
    mediaFiles_[number] = std::move(response);
}

void FixtureSite::ThrottleMedia(std::int64_t bytesPerSecond) {
    std::lock_guard lock(mutex_);
    mediaBytesPerSecond_ = bytesPerSecond;
}

std::vector<RecordedRequest> FixtureSite::PlayPageRequests() const {
    std::vector<RecordedRequest> playPages;
    for (RecordedRequest& request : web_.Requests()) {
        // Matches on the path alone, whatever the query holds.
        if (SplitTarget(request.target).first == kPlayPagePath)
            playPages.push_back(std::move(request));
    }
    return playPages;
}

Response FixtureSite::AnswerWeb(const RecordedRequest& request) {
    const auto [path, query] = SplitTarget(request.target);
    {
        std::lock_guard lock(mutex_);
        // Overrides come first, so ServeWebPage can replace even the catalogue page. The answer is
        // a copy made under the lock.
        if (const auto page = webPages_.find(path); page != webPages_.end()) return page->second;
    }
    if (path == "/yousheng/disp_" + book_.id + ".htm") {
        return SharedBodyResponse(cataloguePage_, "text/html; charset=gb2312");
    }
    if (path == kPlayPagePath) return AnswerPlayPage(query);
    return ErrorResponse(404, "Not Found");
}

// The site finds the chapter by the GBK name in the filename value ("<name>.mp3").
int FixtureSite::ChapterNamedInQuery(const std::string& query) const {
    // The value is percent-decoded into raw bytes, so it compares directly with the GBK names. One
    // trailing ".mp3" is stripped. The result is the chapter number from 1, or 0 when no name
    // matches.
    std::string fileName = QueryValue(query, "filename");
    constexpr std::string_view kExtension = ".mp3";
    if (fileName.ends_with(kExtension)) fileName.resize(fileName.size() - kExtension.size());
    const auto found = std::find(gbkChapterNames_.begin(), gbkChapterNames_.end(), fileName);
    return found == gbkChapterNames_.end() ? 0
                                           : static_cast<int>(found - gbkChapterNames_.begin()) + 1;
}

Response FixtureSite::AnswerPlayPage(const std::string& query) {
    const int number = ChapterNamedInQuery(query);
    {
        std::lock_guard lock(mutex_);
        if (const auto page = playPages_.find(number); page != playPages_.end())
            return page->second;
    }
    // Chapter 0 gets a play page without a media path, unless a test has set an override for 0.
    const std::string mediaPath = number == 0 ? "" : MediaPath(book_, number);
    return OkResponse(PlayPage(mediaPath), "text/html; charset=gb2312");
}

Response FixtureSite::AnswerMedia(const RecordedRequest& request) {
    const std::string path = SplitTarget(request.target).first;
    // Scans the chapters for the one whose media path equals the request path. The lock is taken
    // only once a chapter matches.
    for (std::size_t i = 0; i < book_.chapters.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (path != MediaPath(book_, number)) continue;
        std::lock_guard lock(mutex_);
        Response response = mediaFiles_.contains(number)
                                ? mediaFiles_[number]
                                : OkResponse(book_.chapters[i].audio, "audio/mpeg");
        // A pace set on the response itself wins over the one set through ThrottleMedia.
        if (response.bytesPerSecond == 0) response.bytesPerSecond = mediaBytesPerSecond_;
        return response;
    }
    return ErrorResponse(404, "Not Found");
}

}  // namespace vantrel::test
