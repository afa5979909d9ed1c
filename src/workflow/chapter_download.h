#pragma once

#include "workflow/book_view.h"
#include "workflow/download_request.h"
#include "workflow/session.h"
#include "workflow/site.h"

namespace vantrel {

// 下载: saves the chapters from the first up to, not including, the end chapter number,
// each under its own name straight into the site's download folder.
void OnDownloadClicked(BookView& view, const Site& site);
// The same through the network as the session says and as the options ask: a book folder,
// the record that skips what is saved, tags, numbered names, a pause between chapters.
void OnDownloadClicked(BookView& view, const Session& session, const DownloadOptions& options);

}  // namespace vantrel
