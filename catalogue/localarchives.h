#pragma once

#include "catalogue/cataloguelist.h"
#include "catalogue/ziparchive.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace kx {

// The kinds of picture held in the pictures archive.
enum class PictureKind { Photo, Thumbnail, SmallSymbol, Symbol }; // "pic", "si0", "sy1", "sym"

// The optional archives beside the program: offline pictures (with a per-user working copy that
// a newer master replaces) and operating instructions. A missing or damaged archive only turns
// its feature off.
class LocalArchives
{
public:
    struct Folders
    {
        QString exeFolder;       // with trailing separator
        QString localDataFolder; // with trailing separator
    };

    // Refreshes the working copy and opens both archives. loadNodeTexts: also load the tree
    // browser's long texts. The operating instructions are opened on the first question about
    // them: nothing on the first screen needs them, and every entry read costs a key derivation.
    void open(const Folders& folders, const QByteArray& password, bool loadNodeTexts = false);
    void close();

    bool picturesAvailable() const { return m_pictures != nullptr; }
    bool operatingInstructionsAvailable() const { return instructions().m_instructions != nullptr; }
    QDate picturesDate() const { return m_picturesDate; }
    QDate operatingInstructionsDate() const { return instructions().m_instructionsDate; }
    // The last message of a failed date read, for the caller to show if it wants to.
    QString lastError() const { return m_lastError; }

    const ZipArchive* pictures() const { return m_pictures.get(); }
    const ZipArchive* operatingInstructions() const { return instructions().m_instructions.get(); }

    // The JPEG bytes of an article's picture; nullopt when the archive has none.
    std::optional<QByteArray> localPicture(const QString& partNo, PictureKind kind) const;
    // The archive entry name of that picture (empty when the part number is not listed).
    QString localPictureEntry(const QString& partNo, PictureKind kind) const;

    const CatalogueList& nodePool() const { return m_nodePool; }
    const CatalogueList& nodeProm() const { return m_nodeProm; }
    const CatalogueList& instructionDocIds() const { return instructions().m_docIds; }
    const CatalogueList& instructionFiles() const { return instructions().m_files; }

private:
    void openPictures(const Folders& folders, const QByteArray& password, bool loadNodeTexts);
    void openInstructions(const Folders& folders, const QByteArray& password) const;
    const LocalArchives& instructions() const;
    int partNoLine(const QString& partNo) const;

    std::unique_ptr<ZipArchive> m_pictures;
    // Where the operating instructions are to be opened from, until they are.
    mutable std::optional<std::pair<Folders, QByteArray>> m_pendingInstructions;
    mutable std::unique_ptr<ZipArchive> m_instructions;
    QDate m_picturesDate;
    mutable QDate m_instructionsDate;
    mutable QString m_lastError;
    CatalogueList m_partNos;
    CatalogueList m_pictureStems;
    CatalogueList m_symbolStems;
    CatalogueList m_nodePool;
    CatalogueList m_nodeProm;
    mutable CatalogueList m_docIds;
    mutable CatalogueList m_files;
};

// Copies master over the working copy when the master is newer or the working copy is absent
// or damaged; writes through a temporary so a failed copy never leaves half a file. Returns
// whether a usable working copy exists afterwards.
bool refreshWorkingCopy(const QString& master, const QString& working);

} // namespace kx
