/*
 * Implements the links command. It parses a part number and optional field values and finds the
 * article row. It then derives the detail state the row would have when focused, with the given
 * values replacing the derived fields. Each named link of that state is printed as one
 * tab-separated line.
 */
#include "app/cli/linkscommand.h"

#include "app/copycontext.h"

#include "app/clioptions.h"
#include "app/session.h"
#include "output/detailsession.h"

#include <optional>

namespace kx {

int linksCommand(const QStringList& args, Session& session, QIODevice& out, QTextStream& err)
{
    static const char kUsage[] = "usage: kestrix-cli links PARTNO [--id1 TEXT] [--id2 TEXT] [--x LENGTH] "
                                 "[--quantity Q]\n";
    QString partNo;
    std::optional<QString> id1, id2, x, quantity;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Maps each value option to its slot; nullptr marks a word that takes no value, and a
        // repeated option overwrites the earlier value.
        std::optional<QString>* target = arg == QLatin1String("--id1")        ? &id1
                                         : arg == QLatin1String("--id2")      ? &id2
                                         : arg == QLatin1String("--x")        ? &x
                                         : arg == QLatin1String("--quantity") ? &quantity
                                                                              : nullptr;
        if (target) {
            if (i + 1 >= args.size()) {
                err << arg << " needs a value\n" << kUsage;
                return CliBadInput;
            }
            *target = args.at(++i);
        } else if (partNo.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
            partNo = arg;
        } else {
            err << "unexpected argument: " << arg << "\n" << kUsage;
            return CliBadInput;
        }
    }
    if (partNo.isEmpty()) {
        err << kUsage;
        return CliBadInput;
    }
    const ProductRow* row = session.productList().findArticleNode(partNo);
    if (!row) {
        err << "not found\n";
        return CliNotFound;
    }

    // A fresh search puts the row's type code into the first field and empties the others; the
    // given fields then take their place.
    const DetailState state = detailStateFor(session, *row, id1, id2, x, quantity);

    QString text;
    // Lines follow the order namedLinks returns, each "name", a tab, the address and a newline.
    for (const auto& [name, address] : namedLinks(state)) {
        text += name + u'\t' + address + u'\n';
    }
    out.write(text.toUtf8());
    return CliOk;
}

} // namespace kx
