#pragma once

#include "search/productlist.h"

#include <QString>

namespace kx {

class Catalogue;
class ProductListExtensions;

// Questions about one article at a time, answered from the rows of the product list (so an
// article outside the chosen range is unknown, while outdated articles and additional products
// are known). Callers that need several fields take the row once with findArticleNode.
class ArticleLookup
{
public:
    ArticleLookup(const ProductList& list, const ProductListExtensions& extensions,
                  const Catalogue& catalogue);

    // The first row in display order with exactly this part number.
    const ProductRow* findArticleNode(const QString& partNo) const;
    bool isValidPartNo(const QString& partNo) const { return findArticleNode(partNo) != nullptr; }

    QString pictureForPartNo(const QString& partNo) const;     // GetPICForPartNo, "" when unknown
    QString signForPartNo(const QString& partNo) const;        // GetSIGForPartNo: the picture field too
    QString symbolForPartNo(const QString& partNo) const;      // GetSYMForPartNo
    QString descriptionForPartNo(const QString& partNo) const; // GetBNNForPartNo
    QString kindForPartNo(const QString& partNo) const;        // GetBTNForPartNo
    QString packingUnitForPartNo(const QString& partNo) const; // GetPUForPartNo, "1" when unknown

    // Additional information i (1..9) of a part number; i = 0 is the additional message, whose
    // link goes to messageLink.
    QString addInfoForPartNo(const QString& partNo, int i, QString* messageLink = nullptr) const;
    // The name of an accessory group in the list's node language; "Error" for unknown groups.
    QString accessoryGroupName(const QString& groupId) const;
    bool isIdCodeToolArticle(const QString& partNo) const;
    // The text of the PartNo column and of the detail panel's part-number label.
    QString partNoCellText(const ProductNodeData& row) const;

private:
    const ProductList& m_list;
    const ProductListExtensions& m_extensions;
    const Catalogue& m_catalogue;
};

} // namespace kx
