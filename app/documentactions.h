#pragma once

#include "services/pdhmedia.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kx {

class HttpTransport;
class Session;
struct DetailState;
struct ProductNodeData;
struct ServiceConfig;

// What a document command does, decided without a window: local files extracted from the
// archives and addresses to open, in order, and what to tell the user first.
struct DocumentPlan
{
    // Shown before anything is opened (warning icon), e.g. "No local PDF found. Lets try online".
    QString notice;
    QStringList files;
    QStringList urls;
    // The online route of the documentation: the article's PDF documents, opened or downloaded
    // from the last to the first.
    std::vector<PdhMediaAsset> mediaAssets;
    // The service's message when the documents could not be asked for.
    QString error;
};

// The document buttons of the detail panel as decisions over the session: the local datasheet
// and catalogue archives first where they are present, else the addresses the refresh built.
// The window and kestrix-cli both use it, so they open the same documents.
class DocumentActions
{
public:
    // tempFolder: where archive entries are extracted.
    DocumentActions(const Session& session, QString tempFolder);

    // The article's PDFs from DID OzarEzu; replaced by tests. Throws PdhMediaAssetsError.
    using MediaSource =
        std::function<std::vector<PdhMediaAsset>(const QString& language, const QString& partNo)>;
    void setMediaSource(MediaSource source) { m_media = std::move(source); }
    static MediaSource networkMediaSource(HttpTransport& transport, const ServiceConfig& config);

    // BtnDataSheetClick.
    DocumentPlan datasheet(const ProductNodeData& row, const DetailState& state) const;
    // BtnDocumentationClick.
    DocumentPlan documentation(const ProductNodeData& row, const DetailState& state) const;
    // The datasheet PDF for a download: the archive's file, or nothing (then the web datasheet).
    QString localDatasheet(const QString& partNo) const;

    // An entry of the operating-instructions archive extracted; empty when that fails.
    QString extractInstruction(const QString& entryName) const;

    // The file an extraction would have written: the viewer holding it open is the reason it
    // could not be written again.
    QString extractedPath(const QString& name, const QString& suffix) const;
    QString tempFolder() const { return m_tempFolder; }

private:
    void onlineRoute(const ProductNodeData& row, const DetailState& state, DocumentPlan& plan) const;

    const Session& m_session;
    QString m_tempFolder;
    MediaSource m_media;
};

} // namespace kx
