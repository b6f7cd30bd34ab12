/*
 * Reads the additional-information files and the additional-message file of a data folder and
 * answers look-ups by part number. AdditionalInfoFile::read picks a column's file with find, loads
 * it as an INI file and passes it to fromIni, which writes the file's Additional_Information lines
 * into an AddInfoTable, deciphering them when any cipher marker is set. Files given the same
 * shared table fill separate columns of the same rows. Part numbers are keyed upper-case, and for
 * a repeated part number only its first line counts, both in the table and in AdditionalMessages.
 */
#include "catalogue/additionalinformation.h"

#include <QDir>
#include <algorithm>

namespace kx {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kSection = QStringLiteral("Additional_Information");

// Only the value read is trimmed, so a default with spaces comes back trimmed as well.
QString settingsText(const IniFile& ini, const char* key, const QString& defaultValue = {})
{
    return ini.value(kSettings, QLatin1String(key), defaultValue).trimmed();
}
} // namespace

// A hit needs one hash look-up. A miss converts only when the number holds a lower-case letter:
// "ab-12" misses and is retried as "AB-12", while a missing "AB-12" returns nullptr at once. The
// returned pointer points into m_rows, so a later insert that grows the vector can invalidate it.
const AddInfoTable::Values* AddInfoTable::find(const QString& partNo) const
{
    // Called for every row of the list: part numbers without lower-case letters (nearly all)
    // are looked up as they are, without a converted copy.
    auto it = m_index.constFind(partNo);
    if (it == m_index.constEnd()) {
        const bool lower = std::any_of(partNo.cbegin(), partNo.cend(), [](QChar c) { return c.isLower(); });
        if (!lower) {
            return nullptr;
        }
        it = m_index.constFind(partNo.toUpper());
    }
    return it == m_index.constEnd() ? nullptr : &m_rows[size_t(*it)];
}

// A new part number gets the next row index and an empty row. The column number is expected to be
// 1..Columns and sets bit column - 1, so column 3 sets bit 2 (listed |= 4). A column already
// listed keeps its value, which drops later duplicate lines.
void AddInfoTable::insert(const QString& upperPartNo, int column, const QString& value)
{
    auto it = m_index.constFind(upperPartNo);
    if (it == m_index.constEnd()) {
        it = m_index.insert(upperPartNo, qsizetype(m_rows.size()));
        m_rows.emplace_back();
    }
    Values& row = m_rows[size_t(*it)];
    if (!row.lists(column)) {
        row.value[size_t(column - 1)] = value;
        row.listed |= quint16(1u << (column - 1));
    }
}

// Only grows: the count is that of the current file alone, so a second, smaller file sharing the
// table reserves nothing more.
void AddInfoTable::reserve(qsizetype count)
{
    if (count > m_index.capacity()) {
        m_index.reserve(count);
        m_rows.reserve(size_t(count));
    }
}

// A default-constructed file has no table and answers every part number with the empty value.
QString AdditionalInfoFile::value(const QString& partNo) const
{
    return m_table ? value(m_table->find(partNo)) : emptyValue;
}

bool AdditionalInfoFile::lists(const QString& partNo) const
{
    const AddInfoTable::Values* row = m_table ? m_table->find(partNo) : nullptr;
    return row && row->lists(index);
}

std::optional<QColor> AdditionalInfoFile::emptyValueColour(const QString& cellValue) const
{
    // White means the file sets no highlight, and only cells equal to the empty value are
    // coloured.
    if (colour == QColor(0xFF, 0xFF, 0xFF) || cellValue != emptyValue) {
        return std::nullopt;
    }
    return colour;
}

// Names match case-insensitively, must end in ".txt", and the first match in the unsorted
// directory listing wins, so with several candidates the choice follows the listing order.
QString AdditionalInfoFile::find(const QString& folder, int index)
{
    if (folder.isEmpty() || index < 1 || index > Count) {
        return {};
    }
    const QString numbered = QStringLiteral("AdditionalInformation%1").arg(index);
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            continue;
        }
        if (name.startsWith(numbered, Qt::CaseInsensitive)) {
            return name;
        }
        // Column 1 may also be the file without a number.
        if (index == 1 && name.startsWith(QLatin1String("AdditionalInformation."), Qt::CaseInsensitive)) {
            return name;
        }
    }
    return {};
}

AdditionalInfoFile AdditionalInfoFile::fromIni(const IniFile& ini, int index, const QString& fileName,
                                               const CipherKeys& keys, std::shared_ptr<AddInfoTable> table)
{
    AdditionalInfoFile file;
    file.index = index;
    file.fileName = fileName;
    file.description = settingsText(ini, "AdditionalInformationDescription");
    file.emptyValue = ini.value(kSettings, QStringLiteral("EmptyValueAdditionalInformation"));
    bool ok = false;
    const int position = settingsText(ini, "ForceColumnPosition").toInt(&ok);
    // A non-numeric, zero or negative position becomes 0, meaning no forced position.
    file.forcedPosition = ok && position > 0 ? position : 0;
    file.colour = dataFileColour(ini, QStringLiteral("Color"), QColor(0xFF, 0xFF, 0xFF));
    file.allowEdit = dataFileFlag(ini, QStringLiteral("AllowEdit"), false);
    file.alignLeft = dataFileFlag(ini, QStringLiteral("ColumnAlignmentLeft"), false);
    file.notShowOnClipboard = dataFileFlag(ini, QStringLiteral("NotShowOnClipboard"), false);
    file.showFilter = dataFileFlag(ini, QStringLiteral("ShowFilter"), false);
    file.showAlternatives =
        (index == 4 || index == 5) && dataFileFlag(ini, QStringLiteral("ShowAlternatives"), false);
    const CipherMarkers markers = cipherMarkers(ini);
    file.enciphered = markers.any();

    // Without a shared table the file gets a table of its own, so lookups never meet a null table
    // after fromIni.
    file.m_table = table ? std::move(table) : std::make_shared<AddInfoTable>();
    AddInfoTable& values = *file.m_table;
    const QStringList lines = ini.sectionLines(kSection);
    values.reserve(lines.size());
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // Lines without '=' are skipped, and an index outside 1..Count skips every line, since the
        // table has only that many columns.
        if (equals < 0 || index < 1 || index > Count) {
            continue;
        }
        // The key is the trimmed part number upper-cased, while deciphering gets it in its
        // original case; the value is everything after the first '=', untrimmed, so " ab=1=2"
        // stores "1=2" under "AB".
        const QString partNo = line.left(equals).trimmed();
        values.insert(partNo.toUpper(), index,
                      file.enciphered ? decipherInfoValue(markers, keys, partNo, line.mid(equals + 1))
                                      : line.mid(equals + 1));
    }
    return file;
}

std::optional<AdditionalInfoFile> AdditionalInfoFile::read(const QString& folder, int index,
                                                           const CipherKeys& keys, const QDate& today,
                                                           bool* readError,
                                                           std::shared_ptr<AddInfoTable> table)
{
    const QString name = find(folder, index);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const IniFile ini = IniFile::load(QDir(folder).filePath(name), &ok);
    // A partly read file still counts unless neither the Settings nor the Additional_Information
    // section came through; readError tells the caller either way.
    if (!ok) {
        if (readError) {
            *readError = true;
        }
        if (!ini.hasSection(QStringLiteral("Settings")) && !ini.hasSection(kSection)) {
            return std::nullopt;
        }
    }
    AdditionalInfoFile file = fromIni(ini, index, name, keys, std::move(table));
    file.expiry = checkExpiry(ini, folder, name, today);
    return file;
}

AdditionalMessages AdditionalMessages::fromIni(const IniFile& ini, const QString& fileName)
{
    AdditionalMessages messages;
    // Set even when the section holds no lines, so loaded() only tells that a file was found and
    // parsed.
    messages.m_loaded = true;
    messages.m_fileName = fileName;
    messages.m_documentLink = settingsText(ini, "DocumentLink");
    const QStringList lines = ini.sectionLines(kSection);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            continue;
        }
        AddInfoEntry entry;
        entry.partNo = line.left(equals).trimmed();
        // The value ends at the first ';' and keeps its spaces, while the link is trimmed:
        // "X1=Check;doc.pdf" gives value "Check" and link "doc.pdf".
        const QString rest = line.mid(equals + 1);
        const qsizetype semicolon = rest.indexOf(u';');
        entry.value = semicolon < 0 ? rest : rest.left(semicolon);
        entry.link = semicolon < 0 ? QString() : rest.mid(semicolon + 1).trimmed();
        const QString key = entry.partNo.toUpper();
        if (!messages.m_entries.contains(key)) {
            messages.m_entries.insert(key, entry);
        }
    }
    return messages;
}

AdditionalMessages AdditionalMessages::read(const QString& folder, const QDate& today)
{
    const auto file = loadDataFile(folder, QStringLiteral("AdditionalMessage"));
    if (!file) {
        // No file gives a default object whose loaded() is false.
        return {};
    }
    AdditionalMessages messages = fromIni(file->ini, file->name);
    messages.m_expiry = checkExpiry(file->ini, folder, file->name, today);
    return messages;
}

std::optional<AddInfoEntry> AdditionalMessages::find(const QString& partNo) const
{
    const auto it = m_entries.constFind(partNo.toUpper());
    if (it == m_entries.constEnd()) {
        return std::nullopt;
    }
    AddInfoEntry entry = *it;
    // The default link is filled in on each look-up, not stored, so entries keep an empty link.
    if (entry.link.isEmpty()) {
        entry.link = m_documentLink;
    }
    return entry;
}

} // namespace kx
