#pragma once

// Plausible, deterministic answers of the maker's services, derived from the part number or the
// code asked for. The one place that would switch to the embedded catalogue.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kx::gateway {

// A stable number for any text.
quint32 seedOf(const QString& text);

struct SamplePrice
{
    double net = 0; // 0: price on request
    QString currency;
};
// Part numbers ending in 0 have no price.
SamplePrice samplePrice(const QString& partNo, const QString& salesOrg);

struct SampleDelivery
{
    int retCode = 0; // 4: no date, for part numbers ending in 9
    QDate date;
};
SampleDelivery sampleDelivery(const QString& partNo, double quantity, const QDate& today);

struct SampleFeature
{
    QString uniqueName;
    QString captionEn;
    QString captionDe;
    QString dataType; // STRING, DOUBLE, RANGE
    QString baseUnit;
    int order = 0;
    int topSorting = 0; // 0: not a top feature
    // One entry per value node.
    struct Value
    {
        QString number; // numeric features
        std::optional<QString> max;
        QString deviantUnit;
        QString textEn; // string features
        QString textDe;
    };
    std::vector<Value> values;
};
// Article 0 and negative ids do not exist.
std::optional<std::vector<SampleFeature>> sampleFeatures(int articleId, const QString& language);

struct SampleUnit
{
    QString id;
    QString baseUnit;
    double factor = 1;
    QString nameEn;
    QString nameDe;
};
const std::vector<SampleUnit>& sampleUnits();

struct SampleMedia
{
    QString type;
    QString language;
    QString fileName;
    QString description;
};
// Sorted by type; languages EN, DE and the requested one.
std::vector<SampleMedia> sampleMedia(int articleId, const QString& language);

struct SampleConfiguredArticle
{
    QString matNo;
    QString orderCode1;
    QString orderCode2;
    QString stroke;
};
// Order identifiers whose first digit group starts with 0 are unknown.
std::optional<SampleConfiguredArticle> sampleOrderId(const QString& orderId);

struct SampleCheck
{
    bool consistent = false;
    QString orderCode1; // corrected
    QString orderCode2;
    QString matNo;
    QStringList errors;
};
SampleCheck sampleCheck(const QString& headMatNo, const QString& orderCode1, const QString& orderCode2);

// The article an identification code decodes to; nothing for codes without a known prefix.
std::optional<SampleConfiguredArticle> sampleDecode(const QString& part1, const QString& part2);

struct SampleSparePart
{
    QString typeCode;
    QString position;
    QString partNo;
    QString description;
    QString quantity;
};
std::vector<SampleSparePart> sampleSpareParts(const QString& id1, const QString& id2);
// Product keys of 11 characters stand for an article; the search continues with a part number
// or an identification code.
std::optional<SampleConfiguredArticle> sampleProductKey(const QString& key);

// A small JPEG picture (16 x 12, blue with a light square): every photo, drawing and symbol of
// the shop's media folder.
QByteArray sampleJpeg();

// The CAD-configuration service's answer for a configured article: the CAD parameters (with the
// "&#x26;" the real service writes for "&") and whether it is configured. An identification code
// with "?" is not configured: the answer lacks CADIsConfigured. Wrong account: nothing.
std::optional<QByteArray> sampleCadConfiguration(const QString& user, const QString& password, const QString& partNo,
                                                 const QString& id1, const QString& id2);

} // namespace kx::gateway
