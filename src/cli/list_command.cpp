#include "cli/list_command.h"

#include <nlohmann/json.hpp>

#include "cli/chapter_query.h"
#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "text/code_page.h"
#include "workflow/globals.h"

namespace vantrel {

namespace {

void PrintChapterLines(TerminalBookView& view, std::ostream& out) {
    out << PrintableText(TextToUtf8(view.status())) << '\n';
    for (int row = 0; row < view.ListRowCount(); ++row) {
        // A tab or line break inside a name would break the line's two fields apart.
        out << row + 1 << '\t' << PrintableText(TextToUtf8(view.GetListCellText(row, 1))) << '\n';
    }
}

// JSON escapes what the lines have to replace, so names go in as they are.
void PrintChapterJson(TerminalBookView& view, std::ostream& out) {
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    for (int row = 0; row < view.ListRowCount(); ++row) {
        chapters.push_back(
            {{"number", row + 1}, {"name", TextToUtf8(view.GetListCellText(row, 1))}});
    }
    const nlohmann::ordered_json book = {
        {"book", TextToUtf8(gBookName)},
        {"category", TextToUtf8(gCategory)},
        {"chapters", std::move(chapters)},
    };
    out << book.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace

int RunList(const ListCommand& command, TerminalBookView& view, const Site& site,
            std::ostream& out) {
    if (!QueryChapters(view, site, command.address)) return kExitFailure;
    if (command.json) {
        PrintChapterJson(view, out);
    } else {
        PrintChapterLines(view, out);
    }
    return kExitSuccess;
}

}  // namespace vantrel
