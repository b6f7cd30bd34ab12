#pragma once

#include "catalogue/catalogue.h"
#include "minicatalogue.h"
#include "search/datafolderextensions.h"
#include "search/productlist.h"
#include "search/producttree.h"

#include <QStringList>

namespace kx::test {

// The six-article catalogue with a small product tree of its own (ids are line + 1):
//   1 root ─ 2 group ─ 3 leaf   (articles 100, 543210; 12 via TREENODE2)
//                   └─ 4 leaf   (article 1001)
//          └─ 5 leaf            (article 200)
//   6 leaf whose parent 99 does not exist, so it stands at the top level
inline MapResources treeCatalogue()
{
    MapResources r = miniCatalogue();
    const auto set = [&r](const char* name, const QStringList& lines) {
        r.set(QLatin1String(name), utf8Resource(lines));
    };
    set("TREENODES_", {"1;0;X", "2;1;X", "3;2;", "4;2;", "5;1;", "6;99;"});
    set("FOXNODEID", {"F1", "F2", "F3", "F4", "F5", "F6"});
    set("NODEPIC", {"", "100", "100", "1001", "200", ""});
    QStringList names;
    for (int n = 0; n < 6; ++n) {
        for (int b = 1; b <= 26; ++b) {
            names << QStringLiteral("N%1-L%2").arg(n).arg(b);
        }
    }
    set("NODENAMES", names);
    // Articles in PARTNO_ order: 100, 1001, 12, 200, 3, 543210.
    set("TREENODE1", {"3", "4", "", "5", "x", "3"});
    set("TREENODE2", {"", "", "3", "", "", ""});
    return r;
}

// A catalogue, list and extensions built together, as the session does.
struct TreeWorld
{
    MapResources resources = treeCatalogue();
    Catalogue catalogue{resources};
    DataFolderExtensions extensions;
    ProductList list;
    ProductTree tree;

    explicit TreeWorld(bool outdated = true)
    {
        catalogue.loadAll();
        outdatedProducts = outdated;
    }
    bool outdatedProducts = true;

    void build()
    {
        ProductListOptions options;
        options.outdatedProducts = outdatedProducts;
        list.build(catalogue, options, extensions);
        if (const AdditionalTree* additional = extensions.additionalTree()) {
            assignAdditionalTreeNodes(list, *additional);
        }
        tree.build(catalogue, 4, QStringLiteral("2026.12"), extensions.additionalTree(),
                   SpecialTreeNodes::from(extensions, outdatedProducts, QStringLiteral("Outdated")));
    }

    ProductRow* row(const QString& partNo) const { return list.findArticleNode(partNo); }

    QStringList visiblePartNos() const
    {
        QStringList result;
        for (const auto& r : list.rows()) {
            if (!r->hidden) {
                result << r->data.partNo;
            }
        }
        return result;
    }
};

inline IniFile iniOf(const QString& text)
{
    return IniFile::parse(text.split(u'\n'));
}

} // namespace kx::test
