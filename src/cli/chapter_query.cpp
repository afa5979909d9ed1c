#include "cli/chapter_query.h"

#include "text/code_page.h"
#include "workflow/book_query.h"

namespace vantrel {

bool QueryChapters(TerminalBookView& view, const Site& site, const std::string& address) {
    view.SetEditText(EditBox::kAddress, Utf8ToText(address));
    OnQueryClicked(view, site);
    view.EndProgress();
    if (view.ListRowCount() > 0) return true;
    view.Note(ErrorLine(view.StatusLine()));
    return false;
}

std::string ErrorLine(const std::string& reason) { return "vantrel-cli: " + reason; }

}  // namespace vantrel
