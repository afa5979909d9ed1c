#pragma once

#include "workflow/book_view.h"
#include "workflow/session.h"
#include "workflow/site.h"

namespace vantrel {

// 查询: fetches the catalogue page in the address box and lists the book's chapters.
void OnQueryClicked(BookView& view, const Site& site);
// The same through the network as the session says.
void OnQueryClicked(BookView& view, const Session& session);

}  // namespace vantrel
