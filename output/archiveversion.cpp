/*
 * Checks whether a local document archive is older than the copy on the download server.
 * localArchiveState gathers the local file name, whether the file is there and its embedded date,
 * from LocalArchives or DocumentArchives. ArchiveVersionCheck::check then fetches the server
 * folder's listing over HttpTransport, finds the file's date with onlineDateFromListing, and turns
 * the comparison into a report with the title and message the window shows. Dates are parsed and
 * written as M/d/yyyy on both sides.
 */
#include "output/archiveversion.h"

#include "catalogue/localarchives.h"
#include "output/localisation.h"
#include "services/httptransport.h"

#include <QStringList>

namespace kx {

namespace {

// Separator line that frames the file paths in the Missing and Newer messages.
const QString kHyphens(46, u'-');
const QString kCrLf = QStringLiteral("\r\n");

// The datasheet name depends on the language code and the catalogue name on the catalogue
// language; the other two names are fixed. A kind outside the switch gives an empty name.
QString fileNameOf(ArchiveKind kind, const LanguageValues& language)
{
    switch (kind) {
    case ArchiveKind::Pictures:
        return QStringLiteral("Pictures.PIC");
    case ArchiveKind::Datasheets:
        return DocumentArchives::datasheetFileName(language.languageCode);
    case ArchiveKind::Catalogue:
        return DocumentArchives::catalogueFileName(language.catalogueLanguage);
    case ArchiveKind::OperatingInstructions:
        return QStringLiteral("OperatingInstructions.CAT");
    }
    return {};
}

} // namespace

std::optional<ArchiveKind> archiveKindFromName(const QString& name)
{
    // Surrounding blanks are ignored as well as letter case, so " dat " gives Datasheets; any
    // other text gives no kind.
    const QString upper = name.trimmed().toUpper();
    if (upper == QLatin1String("PIC")) {
        return ArchiveKind::Pictures;
    }
    if (upper == QLatin1String("DAT")) {
        return ArchiveKind::Datasheets;
    }
    if (upper == QLatin1String("CAT")) {
        return ArchiveKind::Catalogue;
    }
    if (upper == QLatin1String("OPINST")) {
        return ArchiveKind::OperatingInstructions;
    }
    return std::nullopt;
}

QString archiveServerFolder(ArchiveKind kind)
{
    // All four kinds share this root. A kind outside the switch falls back to the root itself.
    const QString root = QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/");
    switch (kind) {
    case ArchiveKind::Pictures:
        return root + QStringLiteral("PIC/");
    case ArchiveKind::Datasheets:
        return root + QStringLiteral("DAT/");
    case ArchiveKind::Catalogue:
        return root + QStringLiteral("CAT/");
    case ArchiveKind::OperatingInstructions:
        return root + QStringLiteral("OperatingInstructions/");
    }
    return root;
}

std::optional<QDate> onlineDateFromListing(const QByteArray& listing, const QString& fileName)
{
    // An empty name would match every line, so it is refused before the search.
    if (fileName.isEmpty()) {
        return std::nullopt;
    }
    // Only the first line naming the file counts; the search stops there, however long the page.
    const QString text = QString::fromUtf8(listing);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.size();
        // A line ends at whichever comes first, the next "<br>" or the next LF.
        const qsizetype br = text.indexOf(QLatin1String("<br>"), from, Qt::CaseInsensitive);
        if (br >= 0) {
            end = br;
        }
        const qsizetype newline = text.indexOf(u'\n', from);
        const bool byNewline = newline >= 0 && newline < end;
        if (byNewline) {
            end = newline;
        }
        const QStringView line = QStringView(text).mid(from, end - from);
        if (line.contains(fileName, Qt::CaseInsensitive)) {
            // The date sits at the start of the line. The first 10 characters are trimmed, so a
            // short date followed by blanks still parses. A short date followed by other text
            // fails, and the search then ends with no date instead of looking at later lines.
            const QString date = line.left(10).trimmed().toString();
            const QDate parsed = QDate::fromString(date, QStringLiteral("M/d/yyyy"));
            if (parsed.isValid()) {
                return parsed;
            }
            return std::nullopt;
        }
        // The step past the line end is 1 for an LF and 4 for "<br>", so "a<br>b\nc" yields the
        // lines "a", "b" and "c".
        from = end + (byNewline ? 1 : 4);
    }
    return std::nullopt;
}

LocalArchiveState localArchiveState(ArchiveKind kind, const LocalArchives& archives,
                                    const DocumentArchives& documents, const LanguageValues& language)
{
    LocalArchiveState state;
    state.fileName = fileNameOf(kind, language);
    switch (kind) {
    case ArchiveKind::Pictures:
        // Pictures and operating instructions get a date only when the archive is present;
        // datasheet and catalogue dates are taken as reported either way.
        state.present = archives.picturesAvailable();
        if (state.present) {
            state.date = archives.picturesDate();
        }
        break;
    case ArchiveKind::Datasheets:
        state.present = documents.datasheetAvailable();
        state.date = documents.datasheetDate();
        break;
    case ArchiveKind::Catalogue:
        state.present = documents.catalogueAvailable();
        state.date = documents.catalogueDate();
        break;
    case ArchiveKind::OperatingInstructions:
        state.present = archives.operatingInstructionsAvailable();
        if (state.present) {
            state.date = archives.operatingInstructionsDate();
        }
        break;
    }
    // An invalid date counts as no date, so check treats it as unknown and reports the server copy
    // as newer.
    if (state.date && !state.date->isValid()) {
        state.date.reset();
    }
    return state;
}

QString archiveDateText(const std::optional<QDate>& date)
{
    // No date gives empty text, which is what the Newer message shows when the local date is
    // missing.
    return date ? date->toString(QStringLiteral("M/d/yyyy")) : QString();
}

QString ArchiveVersionReport::verdict() const
{
    switch (outcome) {
    case Outcome::Newer:
        return QStringLiteral("newer");
    case Outcome::Current:
        return QStringLiteral("current");
    // Missing, NoOnlineDate and CannotAccess have no single word, so their full message is
    // returned.
    default:
        return message;
    }
}

ArchiveVersionCheck::ArchiveVersionCheck(HttpTransport& transport, Site site, ArchiveVersionWords words)
    : m_transport(transport), m_site(std::move(site)), m_words(std::move(words))
{}

ArchiveVersionReport ArchiveVersionCheck::check(ArchiveKind kind, const LocalArchiveState& local) const
{
    ArchiveVersionReport report;
    report.fileName = local.fileName;
    report.localDate = local.date;
    // The listing is fetched from the folder, not the file; the file's URL only appears in the
    // messages.
    const QString folder = m_site.downloadServer + archiveServerFolder(kind);
    const QString onlineFile = folder + local.fileName;
    const QString localPath = m_site.programFolder + local.fileName;

    // A missing archive is reported without any request. The window then opens the server folder
    // with the campaign query, and the program folder.
    if (!local.present) {
        report.outcome = ArchiveVersionReport::Outcome::Missing;
        report.title = m_words.pleaseDownload + u' ' + local.fileName;
        report.message =
            QStringList{kHyphens, m_words.pleaseDownload, onlineFile, m_words.andCopyTo, localPath, kHyphens}
                .join(kCrLf);
        report.serverFolderToOpen = folder + m_site.campaignQuery;
        report.programFolderToShow = m_site.programFolder;
        return report;
    }

    HttpRequest request;
    request.method = "GET";
    request.url = folder;
    request.headers.append({"User-Agent", m_site.userAgent.toUtf8()});
    const HttpResponse response = m_transport.send(request);
    // Any status other than 200 counts as a failure. For status 0 the transport's status text is
    // appended when there is one.
    if (response.status != 200) {
        report.outcome = ArchiveVersionReport::Outcome::CannotAccess;
        report.warning = true;
        report.title = QStringLiteral("Kestrix");
        report.message =
            QStringLiteral("Cannot access page: ") + folder + u' ' + QString::number(response.status);
        if (response.status == 0 && !response.statusText.isEmpty()) {
            report.message += QStringLiteral(" (") + response.statusText + u')';
        }
        return report;
    }
    report.onlineDate = onlineDateFromListing(response.body, local.fileName);
    if (!report.onlineDate) {
        report.outcome = ArchiveVersionReport::Outcome::NoOnlineDate;
        report.warning = true;
        report.title = QStringLiteral("Kestrix");
        report.message = QStringLiteral("Sorry, unable to check for new version online: \r\n") + onlineFile;
        return report;
    }
    // No local date, or an online date later than the local one, counts as newer. Equal dates fall
    // through to Current.
    if (!local.date || *report.onlineDate > *local.date) {
        report.outcome = ArchiveVersionReport::Outcome::Newer;
        report.title = m_words.newVersionTitle + u' ' + local.fileName;
        report.message =
            QStringList{m_words.newVersion,
                        kHyphens,
                        m_words.yourDate + QStringLiteral(": ") + archiveDateText(local.date),
                        localPath,
                        kHyphens,
                        m_words.onlineDate + QStringLiteral(": ") + archiveDateText(report.onlineDate),
                        onlineFile}
                .join(kCrLf);
        report.serverFolderToOpen = folder + m_site.campaignQuery;
        report.programFolderToShow = m_site.programFolder;
        return report;
    }
    report.outcome = ArchiveVersionReport::Outcome::Current;
    report.title = QStringLiteral("Kestrix");
    // The two line breaks set the file name apart from the sentence above it.
    report.message = m_words.latestVersion + kCrLf + kCrLf + local.fileName;
    return report;
}

} // namespace kx
