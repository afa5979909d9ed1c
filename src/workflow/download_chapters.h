#pragma once

#include "text/regex_object.h"
#include "workflow/activity_observer.h"
#include "workflow/book.h"
#include "workflow/download_request.h"
#include "workflow/download_result.h"
#include "workflow/session.h"

namespace vantrel {

// What a download can leave besides its result, for a caller that keeps it: the last play
// page fetched, the pattern object searched over it and the media address cut out of it,
// each written as every chapter goes. Each may be left out.
struct DownloadKeepers {
    Text* playPage = nullptr;
    RegexObject* mediaPattern = nullptr;
    Text* mediaAddress = nullptr;
};

// Saves the chapters of book that request names into its folder: for each, its play page,
// the media address cut out of it, then the media file, put in place only once whole.
DownloadResult DownloadChapters(const Book& book, const DownloadRequest& request,
                                const Session& session, ActivityObserver& observer,
                                const DownloadKeepers& keepers = {});

// The address of a chapter's play page on the site's web host.
Text PlayPageAddress(const Site& site, const Book& book, const Text& chapterName);

}  // namespace vantrel
