/*
 * Locates Firefox, Chrome or Chromium, and Edge on a Unix-like system and starts one with an
 * address. systemBrowserSearchPlaces gathers the PATH folders and the XDG application folders.
 * BrowserFinder searches PATH first and desktop entries second, keeping each answer per browser.
 * startBrowser maps a numeric target to a browser, starts it through a ProcessStarter and reports
 * failure as a message. System and Internet Explorer have names but no path.
 */
#include "integration/browsers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace kx {

QString browserChoiceName(BrowserChoice choice)
{
    switch (choice) {
    case BrowserChoice::System:
        return QStringLiteral("SYSTEM");
    case BrowserChoice::Firefox:
        return QStringLiteral("Firefox");
    case BrowserChoice::Chrome:
        return QStringLiteral("Chrome");
    case BrowserChoice::InternetExplorer:
        return QStringLiteral("Int. Explorer");
    case BrowserChoice::Edge:
        return QStringLiteral("Edge");
    }
    return {};
}

BrowserSearchPlaces systemBrowserSearchPlaces()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    BrowserSearchPlaces places;
    // Empty pieces are dropped, so "/usr/bin::/bin" gives two folders.
    for (const QString& folder : environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts)) {
        places.pathFolders << folder;
    }
    QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (dataHome.isEmpty()) {
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    }
    QString dataDirs = environment.value(QStringLiteral("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty()) {
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    }
    // The user's folder comes first, so for each name its desktop entry is read before the system
    // ones; unset XDG variables take the standard defaults.
    places.desktopEntryFolders << dataHome + QStringLiteral("/applications");
    for (const QString& folder : dataDirs.split(u':', Qt::SkipEmptyParts)) {
        places.desktopEntryFolders << folder + QStringLiteral("/applications");
    }
    return places;
}

bool isRunnableProgram(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable()) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Only a file starting like an ELF binary or with "#!" counts; a shorter file, or one of
    // another kind, is rejected even when executable.
    const QByteArray head = file.read(4);
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!");
}

QString programOfCommandLine(const QString& commandLine)
{
    const QString text = commandLine.trimmed();
    // A quoted program runs to the next quote, so "\"/opt/my app/run\" %u" gives /opt/my app/run
    // and an unclosed quote gives an empty string; otherwise it runs to the first space, so
    // "firefox %u" gives firefox.
    if (text.startsWith(u'"')) {
        const qsizetype end = text.indexOf(u'"', 1);
        return end < 0 ? QString() : text.mid(1, end - 1);
    }
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

BrowserFinder::BrowserFinder(BrowserSearchPlaces places) : m_places(std::move(places)) {}

QString BrowserFinder::path(BrowserChoice choice)
{
    switch (choice) {
    case BrowserChoice::Firefox:
        return firefox();
    case BrowserChoice::Chrome:
        return chrome();
    case BrowserChoice::Edge:
        return edge();
    case BrowserChoice::System:
    case BrowserChoice::InternetExplorer:
        break;
    }
    return {};
}

QString BrowserFinder::cached(int index)
{
    // The index must be 0, 1 or 2 to select one of these name lists.
    static const QStringList kNames[] = {
        {QStringLiteral("firefox")},
        {QStringLiteral("google-chrome"), QStringLiteral("chromium")},
        {QStringLiteral("microsoft-edge")},
    };
    std::optional<QString>& slot = m_cache[size_t(index)];
    // An empty result also fills the slot, so a browser that is not found is searched for only
    // once per finder.
    if (!slot) {
        slot = find(kNames[index]);
    }
    return *slot;
}

QString BrowserFinder::find(const QStringList& names) const
{
    // All names are tried on PATH before any desktop entry, so a chromium on PATH wins over a
    // google-chrome desktop entry.
    for (const QString& name : names) {
        const QString found = onPath(name);
        if (!found.isEmpty()) {
            return found;
        }
    }
    for (const QString& name : names) {
        for (const QString& folder : m_places.desktopEntryFolders) {
            const QString found = fromDesktopEntry(folder + u'/' + name + QStringLiteral(".desktop"));
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

QString BrowserFinder::onPath(const QString& name) const
{
    for (const QString& folder : m_places.pathFolders) {
        const QString candidate = QDir(folder).filePath(name);
        if (isRunnableProgram(candidate)) {
            return candidate;
        }
    }
    return {};
}

QString BrowserFinder::fromDesktopEntry(const QString& entryFile) const
{
    if (!QFileInfo(entryFile).isFile()) {
        return {};
    }
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The Exec line of the main group; a desktop entry is small, anything big is not one.
    QString commandLine;
    bool mainGroup = false;
    // Only the first 64 KiB are read; after any other group header, Exec lines are skipped until
    // [Desktop Entry] appears again.
    for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            mainGroup = line == QLatin1String("[Desktop Entry]");
        } else if (mainGroup && line.startsWith(QLatin1String("Exec="))) {
            commandLine = line.mid(5);
            break;
        }
    }
    const QString program = programOfCommandLine(commandLine);
    if (program.isEmpty()) {
        return {};
    }
    if (QFileInfo(program).isAbsolute()) {
        return isRunnableProgram(program) ? program : QString();
    }
    // A bare name in the entry is looked up on PATH like the shell would.
    return program.contains(u'/') ? QString() : onPath(program);
}

BrowserStartOutcome startBrowser(BrowserFinder& finder, ProcessStarter& starter, int target,
                                 const QString& address)
{
    BrowserStartOutcome outcome;
    QString path;
    QString name;
    // Targets 2 and 3 select Firefox and Chrome, while 4 and 7 both select Edge; any other target
    // returns the outcome as constructed, without a message.
    switch (target) {
    case 2:
        path = finder.firefox();
        name = QStringLiteral("Firefox");
        break;
    case 3:
        path = finder.chrome();
        name = QStringLiteral("Chrome");
        break;
    case 4:
    case 7:
        path = finder.edge();
        name = QStringLiteral("Edge");
        break;
    default:
        return outcome;
    }
    // A missing path and a failed start give the same message naming the browser; started is set
    // only after a successful start.
    if (path.isEmpty() || !starter.start({path, {address}, {}, {}})) {
        outcome.message = QStringLiteral("Couldn't start %1 - please change Browser.").arg(name);
        return outcome;
    }
    outcome.started = true;
    return outcome;
}

} // namespace kx
