#pragma once

#include "base/interfacestrings.h"
#include "catalogue/cataloguelist.h"
#include "catalogue/productrange.h"

#include <QSet>
#include <QString>
#include <array>
#include <stdexcept>
#include <vector>

namespace kx {

class ResourceSource;

// A resource that every build must contain is missing.
class CatalogueError : public std::runtime_error
{
public:
    explicit CatalogueError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Decodes one resource's bytes into lines: byte-order mark picks UTF-8 or UTF-16LE (else
// Latin-1, all such resources are ASCII); lines end at CR LF, lone CR or lone LF; a final
// break adds no empty line.
QStringList decodeResourceLines(const QByteArray& bytes);

// Every resource a catalogue build must contain.
QStringList requiredResourceNames();

// Checks a set of resources for completeness and consistent shape (headers, one line per
// article in every per-article column, whole language blocks). Returns one message per problem.
QStringList validateResources(const ResourceSource& source);

// One line of the X-length lists: an article whose length the customer gives, within limits.
struct XLengthInfo
{
    QString partNo;
    QString minValue;
    QString maxValue;
    QString unit;
};

// The embedded catalogue: every column and look-up list, loaded once at start and read-only
// afterwards. Articles are numbered 1..N; per-article columns with a header hold article r on
// line r, the headerless tree-node columns on line r - 1.
class Catalogue
{
public:
    explicit Catalogue(const ResourceSource& source);

    // The lists the main window needs while it is created (part numbers and regional lists).
    void loadCreatePhase();
    // The interface strings, loaded while the language is chosen.
    void loadProgramStrings();
    // Everything else, in the order of the first activation.
    void loadActivationPhase();
    void loadAll();

    bool hasList(const QString& name) const;
    // The list of a resource, name case-insensitive; an empty list when it was not loaded.
    const CatalogueList& list(const QString& name) const;
    // The reader of the interface strings (empty before loadProgramStrings). It reads the loaded
    // list in place: take a new one after loading more lists.
    InterfaceStrings interfaceStrings() const;

    // Adds a line to a loaded list (the data folder extends a few of them at start).
    void appendToList(const QString& name, const QString& line);

    // Loads a single resource; throws CatalogueError when the build lacks it.
    CatalogueList loadColumn(const QString& name) const;

    int articleCount() const;

    QString partNo(int row) const;
    QString typeCode(int row) const;
    QString packingUnitValue(int row) const; // raw "unit" or "unit;packsize"
    int sortKey(int row) const;
    QString kindCode(int row) const;
    QString pictureStem(int row) const;
    QString symbolStem(int row) const;
    QString designationId(int row) const;
    QString accessoryLinks(int row) const;
    // Tree node k (1..5) of the article; 0 when empty or not a number.
    int treeNode(int row, int k) const;

    int descriptionsPerLanguage() const; // lines of one PRODUCTSTRINGS block (719)
    // Description j of BNN_ID in product language (1..31).
    QString designationText(const QString& designationId, int productLanguage) const;

    struct Description
    {
        QString text;
        QString packingUnit;
    };
    // Description in the product language, with " (label:size)" for a pack size, and the
    // packing unit without its pack size.
    Description articleDescription(int row, int productLanguage, const QString& packSizeLabel) const;
    // The pack-size rule on its own: "unit;size" appends " (label:size)" to the text.
    static Description withPackSize(const QString& text, const QString& packingValue, const QString& packSizeLabel);

    // The English description of an outdated article, translated when block 6 knows it.
    QString translateOutdatedDescription(const QString& english, int productLanguage) const;

    // Article rows of the range, in part-number order. For Limited, the visible part numbers.
    std::vector<int> articlesInRange(ProductRange range, const QSet<QString>& limitedPartNumbers = {}) const;

    static ProductRange coreRangeRegion(int languageIndex);
    bool isCoreRange(const QString& partNo, ProductRange region) const;
    // The region's core-range list, for callers that test many part numbers.
    const CatalogueList& coreRangeList(ProductRange region) const;

    const std::vector<XLengthInfo>& xLengths() const { return m_xLengths; }

private:
    // Per-article columns read in hot loops (list build), cached so that an accessor is one
    // array look-up rather than a name look-up.
    enum Column { PartNo, Type, PackingUnit, SortType, Btn, Pic, Sym, Xyno, AccessoryLinks, TreeNode1,
                  ColumnCount = TreeNode1 + 5 };
    void loadInto(const QString& name);
    // Finds several resources (decoded on first use) and stores them in order.
    void loadAllOf(const QStringList& names);
    void cacheColumns();
    const CatalogueList& column(Column c) const { return m_columns[c] ? *m_columns[c] : emptyColumn(); }
    static const CatalogueList& emptyColumn();

    const ResourceSource& m_source;
    QHash<QString, CatalogueList> m_lists; // key: upper-case resource name
    std::vector<XLengthInfo> m_xLengths;
    std::array<const CatalogueList*, ColumnCount> m_columns{};
};

} // namespace kx
