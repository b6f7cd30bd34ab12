#pragma once

#include "catalogue/datafolder.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kx {

// One additional search key: a customer's own number for one of the maker's articles, with the
// identification code it stands for and what the customer wants shown with it.
struct AddSearchKey
{
    QString partNo; // the maker's part number
    QString key;    // the customer's number
    QString id1;
    QString id2;
    QString docLink;
    QString photoPath;
    QString symbolPath;
    QString addInfo1;
    QString addInfo2;
    QString addInfo3;
    QString addInfo4;

    // "Key | ID1 | ID2", shorter when ID2, then ID1, is empty: the item of the key box.
    QString boxItemText() const;
};

// The additional-search-key file of the data folder ("AdditionalSearchkey*.txt"): its settings
// and its keys in the sorted order of their lines.
class AdditionalSearchKeys
{
public:
    // Reads the first matching file of the folder; without one, loaded() is false.
    static AdditionalSearchKeys load(const QString& folder, const QDate& today);
    // Reads already decoded file contents (tests and the loader).
    static AdditionalSearchKeys fromIni(const IniFile& ini, const QString& folder, const QString& fileName,
                                        const QDate& today);
    // One line of [Additional_SearchKey]; nullopt for a line without "=".
    static std::optional<AddSearchKey> parseLine(const QString& line);

    bool loaded() const { return m_loaded; }
    QString fileName() const { return m_fileName; }
    const QList<AddSearchKey>& keys() const { return m_keys; }

    QString description() const { return m_description; }
    bool showFastType() const { return m_showFastType; }
    bool showInTree() const { return m_showInTree; }
    QString documentation() const { return m_documentation; }
    QColor markerColour() const { return m_colour; }  // "Color"
    QColor rowColour() const { return m_backColour; } // "BackColor"
    int columnWidth1() const { return m_columnWidth1; }
    int columnWidth2() const { return m_columnWidth2; }
    // Set when the file's expiry date has passed; the file is used all the same.
    const std::optional<ExpiryNotice>& expiryNotice() const { return m_expiry; }
    // Part numbers whose identification code has two lines because a key gives a second line
    // (fast-type mode only).
    QStringList twoLineIdCodePartNos() const;

private:
    bool m_loaded = false;
    QString m_fileName;
    QList<AddSearchKey> m_keys;
    QString m_description;
    bool m_showFastType = false;
    bool m_showInTree = true;
    QString m_documentation;
    QColor m_colour = QColor(0xFF, 0xFF, 0x00);
    QColor m_backColour = QColor(0xFF, 0xFF, 0xCE);
    int m_columnWidth1 = 150;
    int m_columnWidth2 = 250;
    std::optional<ExpiryNotice> m_expiry;
};

} // namespace kx
