#pragma once

namespace vantrel {

// Fatal error reports appear in the error box while it lives, from whatever thread they
// come: only the GUI thread shows the box, and the activity's thread waits for the user to
// close it there. Where no GUI thread answers (another thread, or the window is going away),
// the report goes to standard error, as before the application existed.
class FatalErrorPresenterScope {
public:
    FatalErrorPresenterScope();
    ~FatalErrorPresenterScope();
    FatalErrorPresenterScope(const FatalErrorPresenterScope&) = delete;
    FatalErrorPresenterScope& operator=(const FatalErrorPresenterScope&) = delete;
};

}  // namespace vantrel
