/*
 * Implements the links command. It finds one article in the session's product list and builds the
 * detail panel's state for it from the optional --id1, --id2, --x and --quantity values. It then
 * prints each named document address as a TAB-separated line. The options reach detailStateFor as
 * optionals, so that an option left out keeps the panel's own value.
 */
#include "app/copycontext.h"
#include "app/detailsession.h"
#include "cli/clisession.h"

#include <memory>
#include <optional>

namespace kx {

namespace {

// Returns nullopt when the option is absent and its value otherwise. This keeps --id2 "" (given
// but empty) distinct from no --id2 at all.
std::optional<QString> given(const QCommandLineParser& parser, const QString& name)
{
    return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
}

// kestrix-cli links PARTNO [--id1 TEXT] [--id2 TEXT] [--x LENGTH] [--quantity Q]: the article's
// document addresses as the detail panel builds them, one "name TAB address" line each.
class LinksCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("links"); }
    QString summary() const override
    {
        return QStringLiteral("print the article's document addresses, name TAB address");
    }
    QString synopsis() const override { return QStringLiteral("PARTNO"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("PARTNO"), QStringLiteral("part number of the article")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {
            QCommandLineOption(QStringLiteral("id1"),
                               QStringLiteral("first search field (default: type code)"),
                               QStringLiteral("TEXT")),
            QCommandLineOption(QStringLiteral("id2"), QStringLiteral("second search field"),
                               QStringLiteral("TEXT")),
            QCommandLineOption(QStringLiteral("x"), QStringLiteral("length field"), QStringLiteral("LENGTH")),
            QCommandLineOption(QStringLiteral("quantity"),
                               QStringLiteral("quantity of the basket link (default: packing unit)"),
                               QStringLiteral("Q")),
        };
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // No argument gives a plain usage error; with more than one, the first surplus argument is
        // named.
        if (args.size() != 1) {
            return usageError(*this, context.err,
                              args.size() > 1 ? QStringLiteral("unexpected argument: ") + args.at(1)
                                              : QString());
        }
        CliSession cli(context);
        Session& session = cli.session;
        const ProductRow* row = session.productList().findArticleNode(args.first());
        if (!row) {
            context.err << "not found\n";
            return CliNotFound;
        }

        // A fresh search puts the row's type code into the first field and empties the others; the
        // given fields then take their place.
        const DetailState state = detailStateFor(
            session, *row, given(parser, QStringLiteral("id1")), given(parser, QStringLiteral("id2")),
            given(parser, QStringLiteral("x")), given(parser, QStringLiteral("quantity")));

        QString text;
        // Each pair from namedLinks becomes one line, in the order namedLinks yields them. The
        // lines are collected and written once as UTF-8.
        for (const auto& [name, address] : namedLinks(state)) {
            text += name + u'\t' + address + u'\n';
        }
        context.out.write(text.toUtf8());
        return CliOk;
    }
};

} // namespace

// Returns a new links command owned by the caller.
std::unique_ptr<CliCommand> makeLinksCommand()
{
    return std::make_unique<LinksCommand>();
}

} // namespace kx
