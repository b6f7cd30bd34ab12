#include "app/documentactions.h"

#include "app/session.h"
#include "output/articledetails.h"
#include "output/documentfiles.h"
#include "search/productnodedata.h"
#include "services/serviceconfig.h"
#include "services/serviceerrors.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kx {

DocumentActions::DocumentActions(const Session& session, QString tempFolder)
    : m_session(session), m_tempFolder(std::move(tempFolder))
{}

DocumentActions::MediaSource DocumentActions::networkMediaSource(HttpTransport& transport,
                                                                 const ServiceConfig& config)
{
    return [&transport, config](const QString& language, const QString& partNo) {
        return getArticlePdfs(transport, pdhEndpoint(config), language, partNo);
    };
}

QString DocumentActions::extractedPath(const QString& name, const QString& suffix) const
{
    return QDir(m_tempFolder).filePath(nameWithSuffix(name, suffix));
}

QString DocumentActions::localDatasheet(const QString& partNo) const
{
    const DocumentArchives& archives = m_session.documentArchives();
    if (!archives.datasheetAvailable()) {
        return {};
    }
    const QString name = partNo + QStringLiteral(".pdf");
    const QString suffix = m_session.languageValues().languageCode;
    QString path = extractFromArchive(*archives.datasheet(), name, suffix, m_tempFolder);
    if (path.isEmpty() && archives.datasheet()->contains(name) &&
        QFileInfo::exists(extractedPath(name, suffix))) {
        // The viewer holds the earlier copy open: that copy is the document.
        path = extractedPath(name, suffix);
    }
    return path;
}

DocumentPlan DocumentActions::datasheet(const ProductNodeData& row, const DetailState& state) const
{
    DocumentPlan plan;
    const QString link = state.link(QStringLiteral("LnkLabelDatasheet"));
    if (row.kindCode == kind::AdditionalProduct || row.kindCode == kind::Outdated) {
        // A site's own product brings its datasheet link; an outdated one has its page on the
        // download server. Neither is in the archive.
        plan.urls << link;
        return plan;
    }
    const QString local = localDatasheet(row.partNo);
    if (!local.isEmpty()) {
        plan.files << local;
    } else {
        plan.urls << link;
    }
    return plan;
}

DocumentPlan DocumentActions::documentation(const ProductNodeData& row, const DetailState& state) const
{
    DocumentPlan plan;
    const QString link = state.link(QStringLiteral("LnkLabelDocumentation"));
    if (row.kindCode == kind::AdditionalProduct || row.kindCode == kind::Outdated ||
        (!link.isEmpty() && link == state.link(QStringLiteral("LabelSearchSP")))) {
        plan.urls << link;
        return plan;
    }
    const DocumentArchives& archives = m_session.documentArchives();
    if (!archives.catalogueAvailable()) {
        onlineRoute(row, state, plan);
        return plan;
    }
    const std::optional<QStringList> names =
        cataloguePdfNames(archives.cataloguePartNoIndex(), archives.cataloguePdfIndex(), row.partNo);
    if (!names) {
        plan.notice = QStringLiteral("No local PDF found. Lets try online");
        onlineRoute(row, state, plan);
        return plan;
    }
    for (const QString& name : *names) {
        const QString entry = name + QStringLiteral(".pdf");
        QString path = extractFromArchive(*archives.catalogue(), entry, QString(), m_tempFolder);
        if (path.isEmpty() && names->size() == 1 && QFileInfo::exists(extractedPath(entry, QString()))) {
            // A single chapter held open by the viewer: shown again rather than extracted.
            path = extractedPath(entry, QString());
        }
        if (!path.isEmpty()) {
            plan.files << path;
        }
    }
    return plan;
}

void DocumentActions::onlineRoute(const ProductNodeData& row, const DetailState& state,
                                  DocumentPlan& plan) const
{
    if (!m_media) {
        plan.urls << state.link(QStringLiteral("LnkLabelDocumentation"));
        return;
    }
    try {
        plan.mediaAssets = m_media(m_session.languageValues().languageCode, row.partNo);
        // Only web addresses are opened or fetched: a "file:" or other address in an answer
        // would hand a local file or program to the desktop.
        std::erase_if(plan.mediaAssets, [](const PdhMediaAsset& asset) {
            const QString scheme = QUrl(asset.url).scheme().toLower();
            return scheme != QLatin1String("http") && scheme != QLatin1String("https");
        });
    } catch (const ServiceError& e) {
        plan.error = e.message();
        return;
    } catch (const std::exception& e) {
        plan.error = QString::fromUtf8(e.what());
        return;
    }
    // An article the documents service knows nothing about still has its documentation page.
    if (plan.mediaAssets.empty()) {
        plan.urls << state.link(QStringLiteral("LnkLabelDocumentation"));
    }
}

QString DocumentActions::extractInstruction(const QString& entryName) const
{
    const ZipArchive* archive = m_session.archives().operatingInstructions();
    // Only PDFs: the file is opened with whatever the desktop runs for its extension.
    if (!archive || !entryName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        return {};
    }
    return extractFromArchive(*archive, entryName, QString(), m_tempFolder);
}

} // namespace kx
