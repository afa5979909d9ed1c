#pragma once

#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/activity_progress_dialog.h"
#include "app/main_window.h"
#include "support/fixture_site.h"
#include "support/temporary_folder.h"

namespace vantrel::bench {

// The main program of a window benchmark: an application on Qt's offscreen platform unless
// another is chosen, and the workflows' shared values.
int RunWindowBenchmarks(int argc, char** argv);

// Turns the event loop until done holds, looking every millisecond.
void RunUntil(const std::function<bool()>& done);
void RunFor(std::chrono::steady_clock::duration duration);

// Presses OK on every message box that shows while it lives: the download shows one before
// and one after its work.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();

private:
    QTimer timer_;
};

// The progress dialog of the running activity while it shows, else null.
ActivityProgressDialog* ShownProgressDialog();

// The real window with the real workflows against a local copy of the book site, saving
// chapters in a temporary folder; driven the way a person drives it.
class WindowOnLocalSite {
public:
    explicit WindowOnLocalSite(test::FixtureBook book);

    test::FixtureSite& site() { return site_; }
    const std::filesystem::path& downloadFolder() const { return downloads_.path(); }
    MainWindow& mainWindow() { return *window_; }

    template <class Control>
    Control& Find(const char* name) {
        return *window_->findChild<Control*>(QString::fromUtf8(name));
    }

    int ListedRows();
    // No activity runs, no dialog or box shows.
    bool Idle();

    // The click waits its turn in the event loop, as a person's does.
    void Click(const char* button);
    // Clicks and turns the event loop until the activity the click started is over.
    void ClickAndWait(const char* button);
    void StartQuery(const std::string& address);
    // Lists the site's book and waits until the list shows it.
    void ListBook();
    void SetRange(int first, int end);

private:
    test::FixtureSite site_;
    test::TemporaryFolder downloads_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace vantrel::bench
