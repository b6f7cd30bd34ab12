#pragma once

#include "integration/processstarter.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kx {

// The browser choices of the settings, in the order of the settings dialog.
enum class BrowserChoice { System = 0, Firefox = 1, Chrome = 2, InternetExplorer = 3, Edge = 4 };
inline constexpr std::array<BrowserChoice, 5> kBrowserChoices = {
    BrowserChoice::System, BrowserChoice::Firefox, BrowserChoice::Chrome, BrowserChoice::InternetExplorer,
    BrowserChoice::Edge};
// "SYSTEM", "Firefox", "Chrome", "Int. Explorer", "Edge".
QString browserChoiceName(BrowserChoice choice);

// Where browsers are looked for: the folders of PATH, then the folders with desktop entries.
struct BrowserSearchPlaces
{
    QStringList pathFolders;
    QStringList desktopEntryFolders;
};
// The places of this session: PATH, then "applications" below the user's and the system's data
// folders (XDG_DATA_HOME, XDG_DATA_DIRS).
BrowserSearchPlaces systemBrowserSearchPlaces();

// A candidate counts only when it is a file we may run that holds a program: an ELF executable
// or a script that names its interpreter ("#!"). A text file, a folder or a file without the
// execute permission does not count.
bool isRunnableProgram(const QString& path);

// The program of a command line: trimmed; a leading double quote runs to the next one, otherwise
// the text before the first blank; a quote that is never closed gives nothing.
QString programOfCommandLine(const QString& commandLine);

// Finds the installed browsers once and keeps the answers for the rest of the run. Firefox is
// "firefox", Chrome "google-chrome" then "chromium", Edge "microsoft-edge", each first on PATH
// and then through the desktop entries of the same names; Internet Explorer has no counterpart.
class BrowserFinder
{
public:
    explicit BrowserFinder(BrowserSearchPlaces places = systemBrowserSearchPlaces());

    QString firefox() { return cached(0); }
    QString chrome() { return cached(1); }
    QString edge() { return cached(2); }
    // The path of a choice; empty when not found (always for System and Internet Explorer).
    QString path(BrowserChoice choice);

    bool firefoxAvailable() { return !firefox().isEmpty(); }
    bool chromeAvailable() { return !chrome().isEmpty(); }
    bool edgeAvailable() { return !edge().isEmpty(); }

private:
    QString cached(int index);
    QString find(const QStringList& names) const;
    QString fromDesktopEntry(const QString& entryFile) const;
    QString onPath(const QString& name) const;

    BrowserSearchPlaces m_places;
    std::array<std::optional<QString>, 3> m_cache;
};

// StartBrowser: the chosen browser with the address as its only argument.
struct BrowserStartOutcome
{
    bool started = false;
    // Set when the browser is missing or could not be started: what the user is told.
    QString message;
};
// target: 2 Firefox, 3 Chrome, 4 and 7 Edge (Internet Explorer's place on the systems where it
// was retired); any other target starts nothing.
BrowserStartOutcome startBrowser(BrowserFinder& finder, ProcessStarter& starter, int target,
                                 const QString& address);

} // namespace kx
