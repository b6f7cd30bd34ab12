#pragma once

#include "catalogue/datafolder.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

// The product tree a distributor adds through "AdditionalTreeNodes.txt": an outline of named
// nodes under one root, each node listing the part numbers that hang under it.
struct AdditionalTree
{
    static constexpr int RootId = 8000;
    // Node ids run from 8001 up to here; later lines would collide with the program's own
    // special nodes (8500 and up) and are left out.
    static constexpr int LastNodeId = 8499;

    struct Node
    {
        int id = 0;       // 8000 + line number; 0 for a line that could not be read
        int parentId = 0; // 8000 for top-level lines
        QString name;     // "ERROR" for a line that could not be read
        bool hasChildren = false;
        QString outline;
        QStringList partNumbers; // of the section named by the outline, in file order
    };

    QColor colour{0x1E, 0x90, 0xFF};
    QString rootName;
    QList<Node> nodes; // in file order
    std::optional<ExpiryNotice> expiry;

    // Reads "AdditionalTreeNodes.txt" of the folder; nullopt when it is missing or holds no
    // [TreeNodes] lines.
    static std::optional<AdditionalTree> read(const QString& folder, const QDate& today);
    static std::optional<AdditionalTree> fromIni(const IniFile& ini);
};

} // namespace kx
