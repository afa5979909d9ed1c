#include "workflow/media_fetch.h"

#include <cstdint>

#include "http/http_get_file.h"
#include "text/code_page.h"
#include "workflow/audio_gate.h"
#include "workflow/exchange_failure_text.h"
#include "workflow/observed_transfer.h"
#include "workflow/retries.h"

namespace vantrel {

namespace {

constexpr long kPartialContent = 206;
constexpr long kRangeNotSatisfiable = 416;

class MediaFetch {
public:
    MediaFetch(ActivityObserver& observer, const NetworkOptions& network, const Text& address,
               PartFile& file, MediaValidators& validators)
        : observer_(observer),
          network_(network),
          address_(address),
          file_(file),
          validators_(validators) {}

    TryOutcome TryOnce(const ActivityProgress& activity);

private:
    bool AcceptHead(const ResponseHead& head, std::int64_t resumeFrom);
    TransferProgress FileProgress(const TransferProgress& body) const;
    bool StartFileOver();
    bool Write(std::string_view bytes);
    TryOutcome Judge(const TransferResult& result, std::int64_t resumeFrom);

    ActivityObserver& observer_;
    const NetworkOptions& network_;
    const Text& address_;
    PartFile& file_;
    MediaValidators& validators_;
    AudioGate gate_{[this](std::string_view bytes) { return Write(bytes); }};
    std::int64_t continuedFrom_ = 0;  // where this try's body goes in the file
    bool headArrived_ = false;
    bool writeFailed_ = false;
    bool misplacedRange_ = false;
};

// Bytes reach the file only once the gate has seen audio, so a file with bytes in it has
// passed the check and a later try continues it unchecked.
TryOutcome MediaFetch::TryOnce(const ActivityProgress& activity) {
    const std::int64_t resumeFrom = file_.size();
    if (resumeFrom == 0) gate_.Restart();
    continuedFrom_ = resumeFrom;
    headArrived_ = false;
    misplacedRange_ = false;
    Transfer transfer = TransferShownIn(observer_, activity, network_);
    transfer.onProgress = [this, show = std::move(transfer.onProgress)](
                              const TransferProgress& body) { return show(FileProgress(body)); };
    transfer.onResponse = [this, resumeFrom](const ResponseHead& head) {
        headArrived_ = true;
        validators_ = MediaValidators{.etag = head.etag, .lastModified = head.lastModified};
        return AcceptHead(head, resumeFrom);
    };
    const BodySink sink = [this](std::string_view chunk) { return gate_.Accept(chunk); };
    if (resumeFrom > 0) {
        HttpGetFile(address_, sink, &transfer, resumeFrom);
    } else {
        HttpGetFile(address_, sink, &transfer);
    }
    return Judge(transfer.result, resumeFrom);
}

// A body goes after the bytes kept from earlier tries only when the server says it starts
// there; a whole file (the server ignored the range) or one from byte 0 replaces them, and
// a part from anywhere else cannot be used.
bool MediaFetch::AcceptHead(const ResponseHead& head, std::int64_t resumeFrom) {
    if (IsRefusal(head.status)) return false;  // an error page is nothing to keep
    if (head.status == kPartialContent) {
        const std::int64_t start = head.rangeStart.value_or(-1);
        if (start == resumeFrom) return true;
        if (start != 0) {
            misplacedRange_ = true;
            StartFileOver();
            return false;
        }
    }
    return resumeFrom == 0 || StartFileOver();
}

// The file's bytes, not the body's: a body that continues the file adds to what it holds.
// Until the head says whether it does, the size the body announces belongs to no one.
TransferProgress MediaFetch::FileProgress(const TransferProgress& body) const {
    if (!headArrived_) return TransferProgress{continuedFrom_, -1};
    return TransferProgress{continuedFrom_ + body.received,
                            body.total < 0 ? -1 : continuedFrom_ + body.total};
}

bool MediaFetch::StartFileOver() {
    gate_.Restart();
    continuedFrom_ = 0;
    writeFailed_ = !file_.StartOver();
    return !writeFailed_;
}

bool MediaFetch::Write(std::string_view bytes) {
    writeFailed_ = !file_.Write(bytes);
    return !writeFailed_;
}

TryOutcome MediaFetch::Judge(const TransferResult& result, std::int64_t resumeFrom) {
    using End = TryOutcome::End;
    if (result.cancelled()) return FailedTry(End::kStopped, Text());
    // A server that cannot continue where the last try broke off gets asked for the whole
    // file next time.
    if (misplacedRange_ || (resumeFrom > 0 && result.status == kRangeNotSatisfiable)) {
        if (!misplacedRange_) StartFileOver();
        return FailedTry(End::kPassingFailure, Utf8ToText("服务器无法从中断处继续"));
    }
    // A body shorter than any signature is judged once it has all come.
    if (result.completed() && !IsRefusal(result.status)) gate_.Finish();
    // Refusing the body is what ended the transfer in these two cases, whatever it reports.
    if (writeFailed_) {
        TryOutcome outcome = FailedTry(End::kFailure, file_.error());
        outcome.detail = file_.detail();
        return outcome;
    }
    if (gate_.refused()) return FailedTry(End::kFailure, Utf8ToText("不是音频文件"));
    return JudgeExchange(result, address_, Fetched::kFile);
}

}  // namespace

TryOutcome FetchMediaFile(ActivityObserver& observer, const NetworkOptions& network,
                          const ActivityProgress& activity, const Text& address, PartFile& file,
                          MediaValidators& validators) {
    MediaFetch fetch(observer, network, address, file, validators);
    return TryWithRetries(observer, activity, [&fetch](const ActivityProgress& thisTry) {
        return fetch.TryOnce(thisTry);
    });
}

}  // namespace vantrel
