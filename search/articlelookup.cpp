/*
 * Answers per-article questions by finding the part number's row in the product list and reading
 * one field of it, with a fallback when there is no row. Add-info questions go to the extensions,
 * the id-code tool check goes to a catalogue list, and accessory group names use the list's node
 * language.
 */
#include "search/articlelookup.h"

#include "catalogue/catalogue.h"
#include "search/productlistextensions.h"
#include "search/productlistmodel.h"

namespace kx {

ArticleLookup::ArticleLookup(const ProductList& list, const ProductListExtensions& extensions,
                             const Catalogue& catalogue)
    : m_list(list), m_extensions(extensions), m_catalogue(catalogue)
{}

const ProductRow* ArticleLookup::findArticleNode(const QString& partNo) const
{
    return m_list.findArticleNode(partNo);
}

namespace {
// Reads the chosen member of the row's data through a pointer to member. When row is null it
// returns notFound, which is empty unless a fallback is given.
QString fieldOf(const ProductRow* row, QString ProductNodeData::*field, const QString& notFound = {})
{
    return row ? row->data.*field : notFound;
}
} // namespace

QString ArticleLookup::pictureForPartNo(const QString& partNo) const
{
    return fieldOf(findArticleNode(partNo), &ProductNodeData::pictureName);
}

QString ArticleLookup::signForPartNo(const QString& partNo) const
{
    return fieldOf(findArticleNode(partNo), &ProductNodeData::pictureName);
}

QString ArticleLookup::symbolForPartNo(const QString& partNo) const
{
    return fieldOf(findArticleNode(partNo), &ProductNodeData::symbolName);
}

QString ArticleLookup::descriptionForPartNo(const QString& partNo) const
{
    return fieldOf(findArticleNode(partNo), &ProductNodeData::description);
}

QString ArticleLookup::kindForPartNo(const QString& partNo) const
{
    return fieldOf(findArticleNode(partNo), &ProductNodeData::kindCode);
}

QString ArticleLookup::packingUnitForPartNo(const QString& partNo) const
{
    // An unknown part number gets a packing unit of "1" rather than an empty text.
    return fieldOf(findArticleNode(partNo), &ProductNodeData::packingUnit, QStringLiteral("1"));
}

QString ArticleLookup::addInfoForPartNo(const QString& partNo, int i, QString* messageLink) const
{
    // Numbers 1..9 go straight to the extensions and 0 means the additional message. Any other
    // number, negative ones included, gives an empty text.
    if (i >= 1 && i <= 9) {
        return m_extensions.addInfo(partNo, i);
    }
    if (i != 0) {
        return {};
    }
    const std::optional<AdditionalMessage> message = m_extensions.additionalMessage(partNo);
    if (!message) {
        return {};
    }
    // messageLink is written only when a message exists and a pointer was given; otherwise it
    // keeps its value.
    if (messageLink) {
        *messageLink = message->link;
    }
    return message->value;
}

QString ArticleLookup::accessoryGroupName(const QString& groupId) const
{
    return kx::accessoryGroupName(m_catalogue, groupId, m_list.options().nodeLanguage);
}

bool ArticleLookup::isIdCodeToolArticle(const QString& partNo) const
{
    // Checks exact membership in the PARTNOIDCODETOOL catalogue list; the product list is not
    // consulted.
    return m_catalogue.list(QStringLiteral("PARTNOIDCODETOOL")).contains(partNo);
}

QString ArticleLookup::partNoCellText(const ProductNodeData& row) const
{
    return kx::partNoCellText(row, m_extensions);
}

} // namespace kx
