#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "workflow/book_view.h"
#include "workflow/download_request.h"
#include "workflow/session.h"
#include "workflow/site.h"

namespace vantrel {

// What a button of the window runs on the activity's thread: given the view, the session
// the settings make, and what else the activity takes from them (Extra). A handler that
// knows only the site, as the plain query and download of old do, is taken too: it is handed
// the session's site and nothing more, so tests can keep putting such functions in place of
// the workflows.
template <class... Extra>
class ActivityHandler {
public:
    ActivityHandler() = default;

    template <class Function>
    requires std::invocable<Function&, BookView&, const Session&, const Extra&...> ActivityHandler(
        Function function)
        : function_(std::move(function)) {}

    template <class Function>
    requires(!std::invocable<Function&, BookView&, const Session&, const Extra&...> &&
             std::invocable<Function&, BookView&, const Site&>) ActivityHandler(Function function)
        : function_([function = std::move(function)](BookView& view, const Session& session,
                                                     const Extra&...) mutable {
              function(view, session.site);
          }) {}

    explicit operator bool() const { return static_cast<bool>(function_); }

    void operator()(BookView& view, const Session& session, const Extra&... extra) const {
        function_(view, session, extra...);
    }

private:
    std::function<void(BookView&, const Session&, const Extra&...)> function_;
};

// 查询: lists the book in the address box.
using QueryHandler = ActivityHandler<>;
// 下载: saves the chapters in the two boxes, as the options ask.
using DownloadHandler = ActivityHandler<DownloadOptions>;

}  // namespace vantrel
