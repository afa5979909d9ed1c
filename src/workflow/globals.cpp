/*
 * Defines the program-wide values declared in the header. The four pattern objects exist only
 * between InitGlobals and FreeGlobals; the other values start empty or zero.
 */
#include "workflow/globals.h"

namespace vantrel {

Text gPlayPageText;
Text gBookId;
Text gCategory;
Text gBookName;
std::optional<RegexObject> gMediaUrlPattern;
Text gMediaUrl;
SharedText gBookPageText;
Text gBookPageCookies;
std::optional<RegexObject> gCategoryPattern;
std::optional<RegexObject> gBookNamePattern;
std::optional<RegexObject> gChapterPattern;
int gChapterIndex = 0;
int gInsertedRow = 0;

void InitGlobals() {
    gMediaUrlPattern.emplace();
    gCategoryPattern.emplace();
    gBookNamePattern.emplace();
    gChapterPattern.emplace();
}

// gChapterIndex and gInsertedRow keep their values; only the texts and pattern objects are
// released here.
void FreeGlobals() {
    gPlayPageText = Text();
    gBookId = Text();
    gCategory = Text();
    gBookName = Text();
    gMediaUrlPattern.reset();
    gMediaUrl = Text();
    gBookPageText = SharedText();
    gBookPageCookies = Text();
    gCategoryPattern.reset();
    gBookNamePattern.reset();
    gChapterPattern.reset();
}

}  // namespace vantrel
