#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

class CatalogueList;

// The article's documents in the local operating-instructions archive: "OPINSTRDOCIDS.TXT" names
// an article's document ids, "OPINSTRFILES.TXT" (after its header line) describes each document
// as id;entry name;language;text 1;text 2;kind code. Missing fields read as empty.
class OperatingInstructions
{
public:
    struct Row
    {
        QString text;      // text 1 TAB text 2 TAB kind name, as the list shows it
        QString entryName; // the PDF inside the archive
    };

    OperatingInstructions(const CatalogueList& docIds, const CatalogueList& files);

    // The ids of the first line that starts with the part number followed by ";".
    QStringList documentIds(const QString& partNo) const;

    // The language list: one entry per language of the article's documents, sorted by code,
    // "name [count]".
    QStringList languageEntries(const QStringList& ids) const;
    // The document rows of one language code.
    std::vector<Row> rows(const QStringList& ids, const QString& languageCode) const;
    // The entry to preselect for the shop's country path: its language, else English, else the
    // first; -1 for an empty list.
    static int preselectedEntry(const QStringList& entries, const QString& shopCountryPath);

    // "de" -> "Deutsch"; any code without a name of its own -> "English".
    static QString languageName(const QString& code);
    // The code of the name before " [" of an entry; empty for an unknown name.
    static QString languageCodeOf(const QString& entry);
    // The name of a document kind in a language; the kind code itself when it has none there.
    static QString kindName(const QString& kindCode, const QString& languageCode);

private:
    struct Record
    {
        QString id;
        QString entryName;
        QString language;
        QString text1;
        QString text2;
        QString kind;
    };
    std::vector<Record> recordsOf(const QStringList& ids) const;

    const CatalogueList& m_docIds;
    const CatalogueList& m_files;
};

} // namespace kx
