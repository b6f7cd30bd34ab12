/*
 * Assembles one archive version check from the session and runs it. It gathers the interface words
 * the report prints and derives the site: download server, program folder, campaign query and
 * client identity. It then checks the local archive state of the requested kind, read at call
 * time, and returns the report.
 */
#include "app/archiveversions.h"

#include "app/session.h"
#include "base/stringnumbers.h"
#include "output/links.h"

namespace kx {

ArchiveVersionReport checkArchiveVersion(Session& session, HttpTransport& transport, ArchiveKind kind,
                                         const QString& downloadServer)
{
    ArchiveVersionWords words;
    words.latestVersion = session.programString(strings::LatestVersion);
    words.newVersion = session.programString(strings::NewVersionForDownload);
    words.newVersionTitle = session.programString(strings::NewVersionAvailable);
    words.yourDate = session.programString(strings::YourVersionDate);
    words.onlineDate = session.programString(strings::OnlineVersionDate);
    words.pleaseDownload = session.programString(strings::PleaseDownload);
    words.andCopyTo = session.programString(strings::AndCopyTo);
    ArchiveVersionCheck::Site site;
    // An empty argument falls back to the download server taken from the link hosts in the
    // settings.
    site.downloadServer =
        downloadServer.isEmpty() ? readLinkHosts(session.settings()).downloadServer : downloadServer;
    while (site.downloadServer.endsWith(u'/')) {
        site.downloadServer.chop(1);
    }
    site.programFolder = session.folders().exeFolder;
    site.campaignQuery = session.campaign().query();
    site.userAgent = session.clientIdentity();
    const ArchiveVersionCheck check(transport, site, words);
    return check.check(kind, localArchiveState(kind, session.archives(), session.documentArchives(),
                                               session.languageValues()));
}

} // namespace kx
