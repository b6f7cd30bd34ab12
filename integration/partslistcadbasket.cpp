/*
 * Builds the CAD basket job text from parts-list entries, looking each part number up in the
 * product list. Configurable articles ask the CAD-configuration service for their parameters
 * through the given function; other articles take their stroke and additional information 2. An
 * answer reporting failure ends the whole job with that error and no text.
 */
#include "integration/partslistcadbasket.h"

#include "integration/cadbasket.h"
#include "partslist/findproductrow.h"
#include "search/productlist.h"

#include <QFileInfo>

namespace kx {

PartsListCadJob partsListCadJob(const std::vector<PartsListEntry>& entries, const ProductList& list,
                                const CadConfigurationQuestion& ask)
{
    std::vector<CadBasketArticle> articles;
    for (const PartsListEntry& entry : entries) {
        const QString partNo = entry.at(sub::PartNo);
        const ProductRow* row = findProductRow(list, partNo);
        // Entries the product list does not know are skipped.
        if (!row) {
            continue;
        }
        CadBasketArticle article{partNo, entry.at(sub::TypeCode), entry.at(sub::Id1), entry.at(sub::Id2), {}, {}};
        if (row->data.kindCode == kind::Configurable) {
            // Without a question function the fixed answer built here is used instead of asking.
            const CadConfigurationAnswer answer =
                ask ? ask(partNo, article.o1, article.o2) : CadConfigurationAnswer{QStringLiteral("No service"), 0, {}};
            if (answer.failure) {
                // Articles gathered so far are dropped; the text is empty.
                return {QString(), *answer.failure};
            }
            // A status other than 200 or incomplete values skip just this article.
            if (answer.status != 200 || !answer.values.complete()) {
                continue;
            }
            article.ca = answer.values.parameters;
            // Every occurrence of that text is removed from the parameters.
            article.ca.remove(QStringLiteral("#x26;"));
        } else {
            article.xh = entry.at(sub::Stroke);
            // Additional information 2, not the customer part number.
            article.ca = QStringLiteral("customer_number_cns=") + entry.at(sub::AddInfo2);
        }
        articles.push_back(std::move(article));
    }
    return {cadBasketJobText(articles), QString()};
}

QString cadBasketStartFailure(const QString& toolPath)
{
    const QString name = QFileInfo(toolPath).fileName();
    // The fixed name is used when the path ends without a file name, e.g. an empty path.
    return QStringLiteral("Couldn't start ") + (name.isEmpty() ? QStringLiteral("REVIdezuz.exe") : name);
}

} // namespace kx
