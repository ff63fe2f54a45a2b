// orvane: the main window. A thin entry: the application object, the window, the loop.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <QApplication>
#include <QMessageBox>

#include "window/mainform.h"

namespace {

// The top-level error display: an exception that escapes an event handler is shown in one
// message box and the program goes on with the next event.
class TApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            QMessageBox::critical(activeWindow(), "Orvane", QString::fromUtf8(error.what()));
        }
        return false;
    }
};

// Without a display the window system cannot start; say so plainly instead of aborting.
bool HaveDisplay()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    // Answered without a display, as command-line programs do.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("orvane %s\n", ORVANE_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: orvane [DESIGN.orvane]\n"
                  "Opens the pile cap design window, with the design file when one is given.\n"
                  "  --version  print the version\n"
                  "  --help     print this help\n"
                  "orvane-report prints a design's report without a window.");
        return 0;
    }
    if (!HaveDisplay()) {
        std::fputs("orvane: no display (DISPLAY and WAYLAND_DISPLAY are not set): run it on a "
                   "desktop, or use orvane-report to print a design's report without a window\n",
                   stderr);
        return 1;
    }
    TApplication app(argc, argv);
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationName("Orvane");
    QApplication::setApplicationVersion(ORVANE_VERSION);
    try {
        TMainForm window;
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1) {
            window.OpenDesign(arguments.at(1));
        }
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Orvane", QString::fromUtf8(error.what()));
        return 1;
    }
}
