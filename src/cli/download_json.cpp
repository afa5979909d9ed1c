/*
 * Serializes one book's download as a single JSON line, using ordered_json so that keys keep the
 * order they are written in. StatusName and FailureName map the enums to fixed words, ChapterJson
 * builds one entry per outcome, and BookDownloadJson puts the book's fields, the failure, the
 * notice and the chapters together.
 */
#include "cli/download_json.h"

#include <nlohmann/json.hpp>

#include "text/code_page.h"

namespace vantrel {

namespace {

using Json = nlohmann::ordered_json;
using Status = ChapterOutcome::Status;

// kStopped falls out of the switch to the return below it, so that return also covers any value
// outside the listed enumerators.
const char* StatusName(Status status) {
    switch (status) {
        case Status::kSaved:
            return "saved";
        case Status::kFailed:
            return "failed";
        case Status::kSkipped:
            return "skipped";
        case Status::kNotListed:
            return "not-listed";
        case Status::kStopped:
            break;
    }
    return "stopped";
}

// kRecord breaks out to the return below, which also covers any other value.
const char* FailureName(DownloadFailure::Kind kind) {
    switch (kind) {
        case DownloadFailure::Kind::kFolder:
            return "folder";
        case DownloadFailure::Kind::kBusy:
            return "busy";
        case DownloadFailure::Kind::kRecord:
            break;
    }
    return "record";
}

// Empty text becomes JSON null rather than "", as with notice.
Json TextOrNull(const Text& text) {
    if (text.empty()) return nullptr;
    return TextToUtf8(text);
}

Json ChapterJson(const ChapterOutcome& chapter) {
    Json json = {
        {"number", chapter.number},
        {"name", TextToUtf8(chapter.name)},
        {"file", chapter.fileName},
        {"status", StatusName(chapter.status)},
        {"reason", TextToUtf8(chapter.reason)},
        {"detail", TextToUtf8(chapter.detail)},
        {"bytes", chapter.bytes},
    };
    // Only not-listed entries carry "last"; for the run 51 to 55 built by the download command,
    // number is 51 and last is 55.
    if (chapter.status == Status::kNotListed) json["last"] = chapter.lastNumber;
    return json;
}

}  // namespace

std::string BookDownloadJson(const BookDownload& download) {
    const Book& book = download.book;
    const DownloadResult& result = download.result;
    Json chapters = Json::array();
    for (const ChapterOutcome& chapter : result.chapters) chapters.push_back(ChapterJson(chapter));

    Json failure = nullptr;
    Json error = nullptr;
    // A query failure takes precedence over a download failure, and its message is used as it
    // stands, without TextToUtf8.
    if (download.queryFailure) {
        failure = "query";
        error = *download.queryFailure;
    } else if (result.failure) {
        failure = FailureName(result.failure->kind);
        error = TextToUtf8(result.failure->reason);
    }
    const Json json = {
        {"book",
         {{"id", TextToUtf8(book.id)},
          {"name", TextToUtf8(book.name)},
          {"category", TextToUtf8(book.category)},
          {"address", TextToUtf8(book.address)},
          {"chapters", book.chapterCount}}},
        {"folder", download.queryFailure ? Json(nullptr) : Json(result.folder.string())},
        {"complete", download.complete()},
        {"stopped", download.stopped()},
        {"failure", failure},
        {"error", error},
        {"notice", TextOrNull(result.notice)},
        {"chapters", std::move(chapters)},
    };
    // Names come from a page: bytes that are not UTF-8 must not make the line unreadable.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vantrel
