/*
 * Reads an article's documents from the two archive lists and turns them into the language list
 * and document rows a dialog shows. documentIds finds the article's ids; recordsOf picks the
 * matching file records, which languageEntries counts per language and rows filters by one
 * language code. preselectedEntry, languageCodeOf and languageName translate between language
 * codes and the "name [count]" entries through one shared name table, so an entry built by
 * languageEntries can be mapped back to its code. Both lists are held by reference and must
 * outlive the object.
 */
#include "integration/operatinginstructions.h"

#include "catalogue/cataloguelist.h"

#include <QSet>
#include <map>

namespace kx {

namespace {

// A language code and the display name used for it in the language entries.
struct NamedCode
{
    const char* code;
    const char* name;
};

// Display names of the language codes; languageName and languageCodeOf both search it, so a name
// must stay unique for the round trip from entry back to code to work.
const NamedCode kLanguageNames[] = {
    {"de", "Deutsch"},  {"en", "English"},   {"es", "Español"}, {"fr", "Français"},
    {"it", "Italiano"}, {"ko", "한국어"},    {"ru", "Русский"}, {"zh-CN", "中文 (简体)"},
    {"sv", "Svenska"},  {"pt", "Português"}, {"tr", "Türkçe"},
};

// One row of the kind-name table: a numeric kind code, a language code and the name shown for that
// pair.
struct KindName
{
    int kind;
    const char* language;
    const char* name;
};

// The document kinds in the order the dialog builds them.
const KindName kKindNames[] = {
    {87, "de", "Zusatzdokument"},
    {87, "en", "Addendum document"},
    {87, "es", "Documentación adicional"},
    {87, "fr", "Document complémentaire"},
    {87, "it", "Documento aggiuntivo"},
    {87, "ko", "추가"},
    {87, "pt", "Documentação adicional"},
    {87, "ru", "Добавление"},
    {87, "tr", "Değişiklik"},
    {87, "zh-CN", "补遗"},
    {88, "de", "Betriebsanleitung"},
    {88, "en", "Operating instructions"},
    {88, "es", "Instrucciones de operación"},
    {88, "fr", "Mode d'emploi"},
    {88, "it", "Istruzioni per l’uso"},
    {88, "ko", "사용 설명서"},
    {88, "pt", "Instruções operacionais"},
    {88, "ru", "Руководство по эксплуатации"},
    {88, "tr", "İşletme talimatları"},
    {88, "zh-CN", "操作说明"},
    {89, "de", "Kurzanleitung"},
    {89, "en", "Brief instruction"},
    {89, "es", "Manual rápido"},
    {89, "fr", "Guide rapide"},
    {89, "it", "Istruzioni brevi"},
    {89, "ko", "퀵가이드"},
    {89, "ru", "Краткое руководство"},
    {89, "zh-CN", "简要说明书"},
    {91, "de", "Montageanleitung"},
    {91, "en", "Assembly instructions"},
    {91, "es", "Instrucciones para el montaje"},
    {91, "fr", "Instructions de montage"},
    {91, "it", "Istruzioni di montaggio"},
    {91, "pl", "Instrukcja montazu"},
    {91, "pt", "Instruções de montagem"},
    {91, "ru", "Инструкция по монтажу"},
    {91, "sv", "Monteringsbeskrivning"},
    {91, "tr", "Montaj talimatları"},
    {91, "zh-CN", "装配说明"},
    {93, "de", "Handbuch"},
    {93, "en", "Manual"},
    {93, "es", "Manual"},
    {93, "fr", "Manuel"},
    {93, "it", "Manuale"},
    {93, "ko", "매뉴얼"},
    {93, "pt", "Manual"},
    {93, "ru", "Руководство"},
    {93, "zh-CN", "手动"},
    {99, "de", "Online-Hilfe"},
    {99, "en", "Online help"},
    {99, "es", "Ayuda online"},
    {99, "fr", "Aide en ligne"},
    {99, "it", "Aiuto online"},
    {99, "ko", "온라인 도움말"},
    {99, "ru", "Онлайновая справка"},
    {99, "zh-CN", "在线帮助"},
};

} // namespace

OperatingInstructions::OperatingInstructions(const CatalogueList& docIds, const CatalogueList& files)
    : m_docIds(docIds), m_files(files)
{}

// Example: for part "1234" the line "1234;A1, B2,,C3" gives A1, B2 and C3, with blanks trimmed and
// empty ids dropped; an empty part number or no matching line gives an empty list.
QStringList OperatingInstructions::documentIds(const QString& partNo) const
{
    if (partNo.isEmpty()) {
        return {};
    }
    // The ";" keeps part "1234" from matching a line of part "12345".
    const QString prefix = partNo + u';';
    for (int i = 0; i < m_docIds.count(); ++i) {
        const QStringView line = m_docIds.lineView(i);
        if (line.startsWith(prefix)) {
            QStringList ids;
            for (const QStringView id : line.mid(prefix.size()).split(u',')) {
                const QString trimmed = id.trimmed().toString();
                if (!trimmed.isEmpty()) {
                    ids << trimmed;
                }
            }
            return ids;
        }
    }
    return {};
}

// Keeps the file's line order; duplicate ids in the request make no difference because they go
// into a set, and lines with an empty id are never taken.
std::vector<OperatingInstructions::Record> OperatingInstructions::recordsOf(const QStringList& ids) const
{
    const QSet<QString> wanted(ids.begin(), ids.end());
    std::vector<Record> records;
    // Line 0 is the header.
    for (int i = 1; i < m_files.count(); ++i) {
        const QStringList fields = m_files.line(i).split(u';');
        // value() yields an empty string for a missing field, so short lines still give a record.
        Record r{fields.value(0), fields.value(1), fields.value(2),
                 fields.value(3), fields.value(4), fields.value(5)};
        if (!r.id.isEmpty() && wanted.contains(r.id)) {
            records.push_back(std::move(r));
        }
    }
    return records;
}

// std::map keeps the languages sorted by code, e.g. records in de, en, de give "Deutsch [2]" then
// "English [1]".
QStringList OperatingInstructions::languageEntries(const QStringList& ids) const
{
    std::map<QString, int> counts;
    for (const Record& r : recordsOf(ids)) {
        ++counts[r.language];
    }
    QStringList entries;
    for (const auto& [code, count] : counts) {
        entries << QStringLiteral("%1 [%2]").arg(languageName(code)).arg(count);
    }
    return entries;
}

// Only records whose language equals the code exactly are taken; the kind is named in the record's
// own language.
std::vector<OperatingInstructions::Row> OperatingInstructions::rows(const QStringList& ids,
                                                                    const QString& languageCode) const
{
    std::vector<Row> result;
    for (const Record& r : recordsOf(ids)) {
        if (r.language == languageCode) {
            result.push_back({r.text1 + u'\t' + r.text2 + u'\t' + kindName(r.kind, r.language), r.entryName});
        }
    }
    return result;
}

// Example: a path ending in "FR" with entries "Deutsch [2]" and "Français [1]" gives 1; one ending
// in "PL" with "Deutsch [1]" and "English [3]" finds no Polish entry and falls back to English,
// giving 1.
int OperatingInstructions::preselectedEntry(const QStringList& entries, const QString& shopCountryPath)
{
    if (entries.isEmpty()) {
        return -1;
    }
    // Only the last two characters count, lower-cased; "zh" becomes "zh-CN" because that is the
    // code the name table uses.
    QString code = shopCountryPath.right(2).toLower();
    if (code == QLatin1String("zh")) {
        code = QStringLiteral("zh-CN");
    }
    for (const QString& wanted : {code, QStringLiteral("en")}) {
        for (int i = 0; i < entries.size(); ++i) {
            if (languageCodeOf(entries.at(i)) == wanted) {
                return i;
            }
        }
    }
    // Neither the shop's language nor English is listed, so the first entry is chosen.
    return 0;
}

QString OperatingInstructions::languageName(const QString& code)
{
    for (const NamedCode& entry : kLanguageNames) {
        if (code == QLatin1String(entry.code)) {
            return QString::fromUtf8(entry.name);
        }
    }
    return QStringLiteral("English");
}

QString OperatingInstructions::languageCodeOf(const QString& entry)
{
    // The entry's name is the text before " ["; without a bracket the whole trimmed entry is
    // compared.
    const qsizetype bracket = entry.indexOf(QLatin1String(" ["));
    const QString name = (bracket >= 0 ? entry.left(bracket) : entry).trimmed();
    for (const NamedCode& known : kLanguageNames) {
        if (name == QString::fromUtf8(known.name)) {
            return QLatin1String(known.code);
        }
    }
    return {};
}

// Example: " 88" in "en" is trimmed, parsed as 88 and names the matching table row; 89 in "pt" has
// no row, so the text "89" is returned as it came. Text that does not parse as a number is always
// returned unchanged.
QString OperatingInstructions::kindName(const QString& kindCode, const QString& languageCode)
{
    bool ok = false;
    const int kind = kindCode.trimmed().toInt(&ok);
    if (ok) {
        for (const KindName& k : kKindNames) {
            if (k.kind == kind && languageCode == QLatin1String(k.language)) {
                return QString::fromUtf8(k.name);
            }
        }
    }
    return kindCode;
}

} // namespace kx
