/*
 * Opens the pictures and operating-instructions archives that sit beside the program and answers
 * picture lookups from them. open() closes everything, refreshes a per-user working copy of the
 * pictures archive from its master and loads that archive's index lists; the instructions archive
 * is only recorded as pending and is opened by the const instructions() accessor on the first
 * question about it, which is why its members are mutable. A picture lookup finds the part
 * number's line in the sorted part-number list and uses the same line index in the picture or
 * symbol stem list to build the entry name. When a step fails, the affected archive pointer stays
 * null.
 */
#include "catalogue/localarchives.h"

#include "catalogue/catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace kx {

namespace {

CatalogueList entryList(const ZipArchive& archive, const QString& entry)
{
    // A missing entry yields an empty list, so later lookups simply find no line.
    const std::optional<QByteArray> bytes = archive.read(entry);
    return bytes ? CatalogueList::fromResource(*bytes) : CatalogueList();
}

// Copies through QSaveFile so the working copy is replaced only when commit() succeeds; a failed
// read or short write cancels and leaves the previous file in place. mkpath creates the local data
// folder if it does not exist yet.
bool copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        return false;
    }
    while (!source.atEnd()) {
        // Reads 1 << 20 = 1,048,576 bytes at a time; an empty chunk before atEnd() means the read
        // failed.
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    if (!target.commit()) {
        return false;
    }
    // Keep the master's time so that "newer master" keeps meaning the master changed.
    QFile copied(to);
    // If the time cannot be set the copy still counts as successful.
    if (copied.open(QIODevice::ReadWrite)) {
        copied.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
    }
    return true;
}

} // namespace

bool refreshWorkingCopy(const QString& master, const QString& working)
{
    // The working copy counts as present only when hasEndOfCentralDirectory accepts it, so a
    // truncated file is treated like an absent one.
    const bool workingPresent = hasEndOfCentralDirectory(working);
    const QFileInfo masterInfo(master);
    if (masterInfo.exists()) {
        // Strictly newer: equal times, as copyFile leaves them, cause no copy. If the master is
        // missing or the copy fails, the result is whatever the working copy was before.
        if (!workingPresent || masterInfo.lastModified() > QFileInfo(working).lastModified()) {
            if (copyFile(master, working)) {
                // The fresh copy is checked again rather than assumed usable.
                return hasEndOfCentralDirectory(working);
            }
        }
    }
    return workingPresent;
}

void LocalArchives::open(const Folders& folders, const QByteArray& password, bool loadNodeTexts)
{
    // Closing first keeps lists and dates from an earlier open from surviving a reopen.
    close();
    openPictures(folders, password, loadNodeTexts);
    m_pendingInstructions.emplace(folders, password);
}

const LocalArchives& LocalArchives::instructions() const
{
    // The pending value is moved out and reset before opening, so the open happens once; a failed
    // open is not retried until open() is called again.
    if (m_pendingInstructions) {
        const auto [folders, password] = std::move(*m_pendingInstructions);
        m_pendingInstructions.reset();
        openInstructions(folders, password);
    }
    return *this;
}

void LocalArchives::close()
{
    // Clearing the pending request keeps a previous open's instructions from being opened after
    // close().
    m_pendingInstructions.reset();
    m_pictures.reset();
    m_instructions.reset();
    m_picturesDate = {};
    m_instructionsDate = {};
    m_partNos = {};
    m_pictureStems = {};
    m_symbolStems = {};
    m_nodePool = {};
    m_nodeProm = {};
    m_docIds = {};
    m_files = {};
}

void LocalArchives::openPictures(const Folders& folders, const QByteArray& password, bool loadNodeTexts)
{
    const QString name = QStringLiteral("Pictures.PIC");
    // Both folders end with a separator, so plain concatenation gives the paths.
    const QString working = folders.localDataFolder + name;
    if (!refreshWorkingCopy(folders.exeFolder + name, working)) {
        return;
    }
    std::unique_ptr<ZipArchive> archive = ZipArchive::open(working, password);
    if (!archive) {
        return;
    }
    // Without a readable date the archive is not kept; archiveDate leaves its message in
    // m_lastError.
    const std::optional<QDate> date = archiveDate(*archive, &m_lastError);
    if (!date) {
        return;
    }
    m_picturesDate = *date;
    m_partNos = entryList(*archive, QStringLiteral("PARTNO_.TXT"));
    m_pictureStems = entryList(*archive, QStringLiteral("PIC_.TXT"));
    m_symbolStems = entryList(*archive, QStringLiteral("SYM_.TXT"));
    if (loadNodeTexts) {
        m_nodePool = entryList(*archive, QStringLiteral("NodePool.txt"));
        m_nodeProm = entryList(*archive, QStringLiteral("NodeProm.txt"));
    }
    // Assigned last, so picturesAvailable() turns true only after every list has been loaded.
    m_pictures = std::move(archive);
}

void LocalArchives::openInstructions(const Folders& folders, const QByteArray& password) const
{
    // The instructions are opened straight from the program folder, with no working copy.
    const QString path = folders.exeFolder + QStringLiteral("OperatingInstructions.CAT");
    if (!QFileInfo::exists(path)) {
        return;
    }
    std::unique_ptr<ZipArchive> archive = ZipArchive::open(path, password);
    if (!archive) {
        return;
    }
    // Version.txt is optional; without it the file's modification date is used instead.
    if (archive->contains(QStringLiteral("Version.txt"))) {
        const std::optional<QDate> date = archiveDate(*archive, &m_lastError);
        if (!date) {
            return;
        }
        m_instructionsDate = *date;
    } else {
        m_instructionsDate = QFileInfo(path).lastModified().date();
    }
    // Both index lists are required before the archive is kept.
    if (!archive->contains(QStringLiteral("OPINSTRDOCIDS.TXT")) ||
        !archive->contains(QStringLiteral("OPINSTRFILES.TXT"))) {
        return;
    }
    m_docIds = entryList(*archive, QStringLiteral("OPINSTRDOCIDS.TXT"));
    m_files = entryList(*archive, QStringLiteral("OPINSTRFILES.TXT"));
    m_instructions = std::move(archive);
}

int LocalArchives::partNoLine(const QString& partNo) const
{
    // The index entry is sorted without regard to case, so a binary search finds the line.
    int low = 0;
    int high = m_partNos.count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (QAnyStringView::compare(m_partNos.lineText(middle), partNo, Qt::CaseInsensitive) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low >= m_partNos.count() || QAnyStringView::compare(m_partNos.lineText(low), partNo, Qt::CaseInsensitive) != 0) {
        return -1;
    }
    return low;
}

QString LocalArchives::localPictureEntry(const QString& partNo, PictureKind kind) const
{
    if (!m_pictures) {
        return {};
    }
    // Line k of the part-number list corresponds to line k of both stem lists.
    const int k = partNoLine(partNo);
    if (k < 0) {
        return {};
    }
    // Photos and thumbnails use the picture stem, the two symbol kinds use the symbol stem; each
    // kind adds its folder and size suffix, so stem "X" as a Photo becomes "pic/X_378x283-j.jpg".
    switch (kind) {
    case PictureKind::Photo:
        return QStringLiteral("pic/") + m_pictureStems.line(k) + QStringLiteral("_378x283-j.jpg");
    case PictureKind::Thumbnail:
        return QStringLiteral("si0/") + m_pictureStems.line(k) + QStringLiteral("_30x30-j.jpg");
    case PictureKind::SmallSymbol:
        return QStringLiteral("sy1/") + m_symbolStems.line(k) + QStringLiteral("_90x67-j.jpg");
    case PictureKind::Symbol:
        return QStringLiteral("sym/") + m_symbolStems.line(k) + QStringLiteral("_378x283-j.jpg");
    }
    return {};
}

std::optional<QByteArray> LocalArchives::localPicture(const QString& partNo, PictureKind kind) const
{
    const QString entry = localPictureEntry(partNo, kind);
    if (entry.isEmpty()) {
        return std::nullopt;
    }
    // A non-empty entry implies m_pictures is set, so the dereference is reached only with an open
    // archive.
    return m_pictures->read(entry);
}

} // namespace kx
