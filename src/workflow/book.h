#pragma once

#include "text/text.h"
#include "workflow/chapter_list.h"

namespace vantrel {

// A book as its catalogue page gives it. Every text is the site's own (GBK).
struct Book {
    Text address;   // the catalogue page's address
    Text id;        // from the address: between "disp_" and ".htm"
    Text name;      // empty when the page does not give it
    Text category;  // up to its first comma
    // How many chapters the catalogue lists; chapters holds the names of some or all of
    // them (all after a query).
    int chapterCount = 0;
    ChapterList chapters;

    bool operator==(const Book&) const = default;
};

}  // namespace vantrel
