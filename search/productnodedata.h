#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace kx {

// The record behind every product-list row: catalogue articles, outdated articles, additional
// products, additional-search-key rows and the accessory children made on expansion.
struct ProductNodeData
{
    QString accessoryLinks;
    QString partNo;
    QString typeCode;
    QString packingUnit;
    int sortKey = 0;
    QString pictureName;
    QString symbolName;
    QString kindCode;
    QString groupId;
    QString starCode;
    QString description;
    QString docLink;
    QByteArray pictureLink8;
    bool isGroupHeading = false;
    bool isAccessory = false;
    std::array<quint16, 10> treeNodeIds{};
    std::array<QString, 9> addInfo;
    std::array<bool, 9> inProductFilter{};

    bool operator==(const ProductNodeData&) const = default;
};

// Kind and star codes with a meaning of their own.
namespace kind {
inline const QString Configurable = QStringLiteral("F");
inline const QString LengthToGive = QStringLiteral("X");
inline const QString Outdated = QStringLiteral("O");
inline const QString FastType = QStringLiteral("T");
inline const QString AdditionalProduct = QStringLiteral("A");
} // namespace kind

namespace star {
inline const QString CoreRange = QStringLiteral("A");
inline const QString Ordinary = QStringLiteral("W");
inline const QString Outdated = QStringLiteral("Y");
inline const QString AdditionalOnTop = QStringLiteral("C");
inline const QString AdditionalAtEnd = QStringLiteral("Z");
} // namespace star

// First tree-node ids above this mark rows that are not catalogue articles (additional
// products, outdated rows): they get no thumbnail and no hover preview.
inline constexpr int kLastCatalogueTreeNodeId = 8499;
inline constexpr int kOutdatedTreeNodeId = 9999;
inline constexpr int kOutdatedSortKeyBase = 70000;
inline constexpr int kAdditionalAtEndSortKeyBase = 100000;

} // namespace kx
