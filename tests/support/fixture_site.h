#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/fixture_book.h"
#include "support/test_http_server.h"

namespace vantrel::test {

// How the site answers one request: most often a fixed response, or one made for the request,
// such as a file that honours Range.
using Answer = std::function<Response(const RecordedRequest&)>;

// The answers to successive requests for one page or file; the last one answers every later
// request, so a site can fail a few times and then recover, or fail for good.
using Answers = std::vector<Answer>;

// The book site on 127.0.0.1: an HTTPS web host serving a book's catalogue page and the
// play page of each chapter, and a plain-HTTP media host serving the MP3 files. Tests can
// make any page or file answer differently, to see how the tool copes.
class FixtureSite {
public:
    explicit FixtureSite(FixtureBook book);

    const FixtureBook& book() const { return book_; }
    std::string webHost() const { return web_.hostPort(); }
    std::string mediaHost() const { return media_.hostPort(); }
    // https://<web host>/yousheng/disp_<id>.htm
    std::string CatalogueUrl() const;

    // Answers requests for path (without query) on the web host with response instead.
    void ServeWebPage(const std::string& path, Response response);
    void ServeWebPage(const std::string& path, Answers answers);
    // Answers the play page of chapter number (from 1) with response instead.
    void ServePlayPage(int number, Response response);
    void ServePlayPage(int number, Answers answers);
    // Answers the media file of chapter number (from 1) with response instead. Unless told
    // otherwise the media host serves each file as a web server does, honouring Range.
    void ServeMediaFile(int number, Response response);
    void ServeMediaFile(int number, Answers answers);
    // Sends every media file at this pace; 0 for full speed.
    void ThrottleMedia(std::int64_t bytesPerSecond);

    std::vector<RecordedRequest> WebRequests() const { return web_.Requests(); }
    std::vector<RecordedRequest> MediaRequests() const { return media_.Requests(); }
    // The play-page requests only, in the order they arrived.
    std::vector<RecordedRequest> PlayPageRequests() const;
    // The requests for chapter number's play page, or for its media file.
    std::vector<RecordedRequest> PlayPageRequests(int number) const;
    std::vector<RecordedRequest> MediaRequests(int number) const;

private:
    class AnswerQueue {
    public:
        explicit AnswerQueue(Answers answers = {}) : answers_(std::move(answers)) {}
        Response Next(const RecordedRequest& request);

    private:
        Answers answers_;
        std::size_t served_ = 0;
    };

    Response AnswerWeb(const RecordedRequest& request);
    Response AnswerMedia(const RecordedRequest& request);
    Response AnswerPlayPage(const RecordedRequest& request, const std::string& query);
    int ChapterNamedInQuery(const std::string& query) const;

    const FixtureBook book_;
    std::vector<std::string> gbkChapterNames_;
    // Built once: the page of a long book is tens of megabytes.
    const std::shared_ptr<const std::string> cataloguePage_;
    mutable std::mutex mutex_;
    std::map<std::string, AnswerQueue> webPages_;
    std::map<int, AnswerQueue> playPages_;
    std::map<int, AnswerQueue> mediaFiles_;
    std::int64_t mediaBytesPerSecond_ = 0;
    TestHttpServer web_{TestHttpServer::Scheme::kHttps};
    TestHttpServer media_{TestHttpServer::Scheme::kHttp};
};

// A 200 answer carrying body with the given content type.
Response OkResponse(std::string body, std::string contentType);
// A status answer with a short HTML page, as a web server gives it.
Response ErrorResponse(int status, std::string reason);

// Always the same response.
Answer Fixed(Response response);
// A file as a web server serves it: a request for "Range: bytes=N-" within the file gets
// 206 with the bytes from N on, any other request the whole file.
Response FileResponse(const std::string& file, const RecordedRequest& request);
Answer RangedFile(std::string file);
// The response announces its whole length but sends only the first bytes of its body, then
// closes the connection: a body cut short.
Response CutShort(Response response, std::size_t bytes);

}  // namespace vantrel::test
