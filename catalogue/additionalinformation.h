#pragma once

#include "base/textcipher.h"
#include "catalogue/datafolder.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kx {

// One value of an additional-information or message file, looked up by part number without
// regard to case.
struct AddInfoEntry
{
    QString partNo;
    QString value;
    QString link; // message files only
};

// The values of the information files by part number, the nine columns side by side. The
// product list asks once per row for all nine, and a part number that several files list is
// held once: with big files both the reading and the list were mostly hash look-ups.
class AddInfoTable
{
public:
    static constexpr int Columns = 9;
    struct Values
    {
        std::array<QString, Columns> value;
        quint16 listed = 0; // bit i - 1: column i lists the part number
        bool lists(int column) const { return listed & (1u << (column - 1)); }
    };

    // The row of a part number (letter case ignored); nullptr when no file lists it.
    const Values* find(const QString& partNo) const;
    // Column's value for an upper-case part number, unless the column has one already (the
    // first line of a file wins).
    void insert(const QString& upperPartNo, int column, const QString& value);
    void reserve(qsizetype count);

private:
    QHash<QString, qsizetype> m_index; // upper-case part number -> row
    std::vector<Values> m_rows;
};

// An additional-information file ("AdditionalInformation<i>*.txt"): information column i of the
// product list (list column 4 + i) and the detail label Label_Add_Info<i>.
struct AdditionalInfoFile
{
    static constexpr int Count = 9;

    int index = 0;    // 1..9
    QString fileName; // the name actually used, kept for the search-key dialog's write-back
    QString description;
    QString emptyValue;     // the value of part numbers the file does not list
    int forcedPosition = 0; // 0 = none, else the column's display position
    QColor colour = QColor(0xFF, 0xFF, 0xFF);
    bool allowEdit = false;
    bool alignLeft = false;
    bool notShowOnClipboard = false;
    bool showFilter = false;
    bool showAlternatives = false; // files 4 and 5 only
    bool enciphered = false;       // any enciphering marker: also keeps the column off the clipboard
    std::optional<ExpiryNotice> expiry;

    // The file's value for a part number (deciphered), else the empty value.
    QString value(const QString& partNo) const;
    // The value from a row the table gave for the part number (nullptr: not listed).
    const QString& value(const AddInfoTable::Values* row) const
    {
        return row && row->lists(index) ? row->value[size_t(index - 1)] : emptyValue;
    }
    bool lists(const QString& partNo) const;
    // Where the values are held; the files read together share one table.
    const AddInfoTable* table() const { return m_table.get(); }
    // May the clipboard formats show this column?
    bool onClipboard() const { return !notShowOnClipboard && !enciphered; }
    // The colour of a cell holding the empty value, unless the file leaves it white.
    std::optional<QColor> emptyValueColour(const QString& cellValue) const;

    // The first listed file for column index of the folder; nullopt when there is none or
    // nothing of it could be read. readError: set when the file is there but could not be read
    // whole (what was read is used, as far as it goes).
    static std::optional<AdditionalInfoFile> read(const QString& folder, int index, const CipherKeys& keys,
                                                  const QDate& today, bool* readError = nullptr,
                                                  std::shared_ptr<AddInfoTable> table = {});
    // table: where the values go (shared with the other columns); a table of its own when empty.
    static AdditionalInfoFile fromIni(const IniFile& ini, int index, const QString& fileName,
                                      const CipherKeys& keys, std::shared_ptr<AddInfoTable> table = {});
    // The file name of column index in the folder listing, or empty.
    static QString find(const QString& folder, int index);

private:
    std::shared_ptr<AddInfoTable> m_table;
};

// The additional-message file ("AdditionalMessage*.txt"): one message per article, shown in
// the detail panel's Label_Add_Message with a link.
class AdditionalMessages
{
public:
    static AdditionalMessages read(const QString& folder, const QDate& today);
    static AdditionalMessages fromIni(const IniFile& ini, const QString& fileName);

    bool loaded() const { return m_loaded; }
    QString fileName() const { return m_fileName; }
    QString documentLink() const { return m_documentLink; }
    // The message of a part number, its link defaulted to the file's "DocumentLink".
    std::optional<AddInfoEntry> find(const QString& partNo) const;
    const std::optional<ExpiryNotice>& expiryNotice() const { return m_expiry; }

private:
    bool m_loaded = false;
    QString m_fileName;
    QString m_documentLink;
    QHash<QString, AddInfoEntry> m_entries;
    std::optional<ExpiryNotice> m_expiry;
};

} // namespace kx
