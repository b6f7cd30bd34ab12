#pragma once

#include "base/textcipher.h"
#include "catalogue/datafolder.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace kx {

// One line of the additional-products file: a product that is not in the catalogue.
struct AdditionalProduct
{
    QString partNo; // a leading "-" marks a product without a real part number
    QString typeCode;
    QString description;
    QString documentationLink;
    int group = 1; // 1..10; 1 when the field is not a number
    QString datasheetLink;
    QString manualLink;
    QString accessoryList;
    QString kindCode; // "A" unless the file gives one
};

// The additional-products file ("AdditionalProducts*.txt"): its groups with their legend texts
// and colours, and its lines, deciphered as this user may read them.
class AdditionalProducts
{
public:
    static constexpr int GroupCount = 10;

    static AdditionalProducts read(const QString& folder, const CipherKeys& keys, const QDate& today);
    static AdditionalProducts fromIni(const IniFile& ini, const QString& fileName, const CipherKeys& keys);
    // One product line of nine ";"-separated fields; missing fields stay empty.
    static AdditionalProduct parseLine(const QString& line);

    bool loaded() const { return m_loaded; }
    QString fileName() const { return m_fileName; }
    bool showInTree() const { return m_showInTree; }
    bool sortOnTop() const { return m_sortOnTop; }
    bool enciphered() const { return m_enciphered; }
    // The file is enciphered per user or domain ("CryptedX", "DCryptedX"), or for the maker's
    // staff ("FCryptedX") while this run is one of theirs: then a selection hands on only the
    // file's own products, so that whoever receives a hand-over sees no more than the file allows.
    bool restrictsSelections() const { return m_restrictsSelections; }
    // Group g (1..10): its legend text (empty = no legend line) and colours.
    QString groupDescription(int group) const;
    QColor groupBackColour(int group) const;
    QColor groupFontColour(int group) const;
    const QList<AdditionalProduct>& products() const { return m_products; }
    const std::optional<ExpiryNotice>& expiryNotice() const { return m_expiry; }

private:
    struct Group
    {
        QString description;
        QColor back = QColor(0x00, 0xA8, 0xA8);
        QColor font = QColor(0x44, 0xFF, 0xFF);
    };
    bool m_loaded = false;
    QString m_fileName;
    bool m_showInTree = true;
    bool m_sortOnTop = false;
    bool m_enciphered = false;
    bool m_restrictsSelections = false;
    std::array<Group, GroupCount> m_groups{};
    QList<AdditionalProduct> m_products;
    std::optional<ExpiryNotice> m_expiry;
};

// The limited product range ("PartNumbers.txt", [VisiblePartNumbers]): upper-cased part
// numbers; nullopt when the folder has no such file.
std::optional<QSet<QString>> readLimitedPartNumbers(const QString& folder);

} // namespace kx
