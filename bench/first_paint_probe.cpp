// Linked into a window program for the start-up benchmark: when the first window of the
// program receives its first paint event, prints the monotonic clock's reading in
// nanoseconds on standard output and ends the process at once, so that only the start is
// measured.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("%lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

void InstallFirstPaintProbe() {
    QCoreApplication::instance()->installEventFilter(
        new FirstPaintProbe(QCoreApplication::instance()));
}

}  // namespace

// Runs inside the application's constructor, whoever constructs it.
Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintProbe)
