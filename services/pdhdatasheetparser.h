#pragma once

#include "services/pdhdatasheetmodel.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace kx {

// Reading the hub's datasheet answers into the model. Nothing here sends a request: the client
// fetches the answers and the unit table and hands them in, so every reading rule can be tried
// on a fixed answer text.

// The text of a languageSpecific selection: the requested language, else English, else German.
QString selectLanguageText(const QJsonValue& languageSpecific, const QString& language,
                           const QString& fieldName);

// The "units" connection of a units answer (it carries the paging info).
QJsonObject pdhUnitsConnection(const QJsonObject& root);
// Adds the units of one page of the units answer to the table, names in the table's language.
void readPdhUnitNodes(const QJsonObject& unitsConnection, PdhUnitTable& table);

// The article of an attributes or top-features answer; nothing when the hub knows no such article.
std::optional<QJsonObject> pdhAnswerArticle(const QJsonObject& root);

// Appends the top features of a top-features answer to the list; a name that comes twice is an
// error, and what was read before it stays in the list.
void readPdhTopFeatures(const QJsonObject& root, std::vector<PdhTopFeature>& list);
// Features named in the list take its sorting as order; then all are sorted by order.
void sortPdhTopFeatures(PdhDatasheet& datasheet, const std::vector<PdhTopFeature>& topFeatures);
// Orders the features by their order number, keeping the hub's order among equals.
void sortPdhFeaturesByOrder(PdhDatasheet& datasheet);

// Builds one datasheet from the attribute pages of an answer, page by page: values of a feature
// that comes again on a later page join the feature already read.
class PdhDatasheetParser
{
public:
    PdhDatasheetParser(const QString& language, const NumberFormat& format);

    // The unit table numeric features refer to. It is needed only once a numeric feature turns up,
    // so the client may leave it out until readAttributePage asks for it.
    void setUnits(std::shared_ptr<const PdhUnitTable> units) { m_units = std::move(units); }
    bool hasUnits() const { return m_units != nullptr; }

    // Reads the attributes of one page's article into the datasheet. Returns false, and leaves the
    // datasheet as it was, when the page holds a numeric feature and no unit table has been given;
    // after setUnits the same page can be read again. Throws JsonReadError, ServiceError or
    // PdhDatasheetError for an answer it cannot read.
    bool readAttributePage(const QJsonObject& article);

    const PdhDatasheet& datasheet() const { return m_datasheet; }
    PdhDatasheet& datasheet() { return m_datasheet; }

private:
    struct NeedsUnits
    {
    };
    void readInto(const QJsonObject& article, PdhDatasheet& datasheet, QHash<QString, size_t>& byName) const;
    const PdhUnitTable& units(PdhDatasheet& datasheet) const;

    QString m_language;
    NumberFormat m_format;
    std::shared_ptr<const PdhUnitTable> m_units;
    PdhDatasheet m_datasheet;
    QHash<QString, size_t> m_byName;
};

// A whole one-page attributes answer with a given unit table (which may be null when the answer
// has no numeric feature); throws like the parser, and ServiceError when a unit table is missing.
PdhDatasheet parsePdhDatasheet(const QByteArray& answer, std::shared_ptr<const PdhUnitTable> units,
                               const QString& language, const NumberFormat& format);

} // namespace kx
