#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace kx {

class DocumentArchives;
class HttpTransport;
class LocalArchives;
struct LanguageValues;

// The four local archives whose version can be compared with the download server's copy.
enum class ArchiveKind
{
    Pictures,              // "Pictures.PIC"
    Datasheets,            // "Datasheets.<code>.DAT"
    Catalogue,             // "Catalog.<language>.CAT"
    OperatingInstructions, // "OperatingInstructions.CAT"
};

// "PIC", "DAT", "CAT", "OPINST" (letter case ignored).
std::optional<ArchiveKind> archiveKindFromName(const QString& name);
// The server folder of an archive kind, below the download server's root, with both slashes.
QString archiveServerFolder(ArchiveKind kind);

// The online date of a file in a server folder listing: "<br>" ends a line, the first line that
// names the file (letter case ignored) carries the date as M/D/YYYY in its first 10 characters.
std::optional<QDate> onlineDateFromListing(const QByteArray& listing, const QString& fileName);

// The local side of a check: the archive's file name in the program folder, whether it is
// there, and its embedded version date.
struct LocalArchiveState
{
    QString fileName;
    bool present = false;
    std::optional<QDate> date;
};
LocalArchiveState localArchiveState(ArchiveKind kind, const LocalArchives& archives,
                                    const DocumentArchives& documents, const LanguageValues& language);

// The interface strings the messages are made of (program strings 41, 126 and 264 to 268).
struct ArchiveVersionWords
{
    QString latestVersion;   // "You are already running the latest version"
    QString newVersion;      // "There is a new version available for download"
    QString newVersionTitle; // "There is a new version available"
    QString yourDate;        // "Your version date"
    QString onlineDate;      // "Online version date"
    QString pleaseDownload;  // "Please download"
    QString andCopyTo;       // "and copy to"
};

// What a check found, with the message box the window shows for it.
struct ArchiveVersionReport
{
    enum class Outcome
    {
        Newer,        // the server has a newer archive
        Current,      // the local archive is the latest
        Missing,      // no local archive
        NoOnlineDate, // the listing names no date for the file
        CannotAccess, // the listing could not be fetched
    };
    Outcome outcome = Outcome::CannotAccess;
    QString fileName;
    std::optional<QDate> localDate;
    std::optional<QDate> onlineDate;
    QString title;
    QString message;
    bool warning = false;
    // Opened after the message (Newer and Missing): the server folder and the program folder.
    QString serverFolderToOpen;
    QString programFolderToShow;

    // One word for the command line: "newer", "current"; the message otherwise.
    QString verdict() const;
};

// Dates shown and parsed in en-US form, M/D/YYYY.
QString archiveDateText(const std::optional<QDate>& date);

// Compares a local archive with the download server's folder listing. The entry point of the
// version items of the logo menu, the document menus and the settings dialog's offline-archive
// buttons.
class ArchiveVersionCheck
{
public:
    struct Site
    {
        QString downloadServer; // no trailing "/"
        QString programFolder;  // with trailing separator
        QString campaignQuery;  // "?fwacid=..."
        QString userAgent;
    };

    ArchiveVersionCheck(HttpTransport& transport, Site site, ArchiveVersionWords words);

    ArchiveVersionReport check(ArchiveKind kind, const LocalArchiveState& local) const;

private:
    HttpTransport& m_transport;
    Site m_site;
    ArchiveVersionWords m_words;
};

} // namespace kx
