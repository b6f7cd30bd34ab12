#pragma once

#include "search/listfilter.h"

#include <QCommandLineOption>
#include <QList>
#include <optional>

class QCommandLineParser;
class QTextStream;

namespace kx {

class CliCommand;
class Session;

// The list filters of the window as options (--node, --type, --designation, --core-range,
// --product-filter), shared by every command that filters or searches the list: the tree node a
// user clicks and the header filters a user switches on, set before anything else happens.
struct ListFilterOptions
{
    int node = -1; // tree-node id; -1: no node focused
    ListFilterState state;
    bool given = false; // at least one of the options was given

    static QList<QCommandLineOption> options();
    // Reads the options; a bad value is reported as the command's usage error, exit set and
    // nullopt returned.
    static std::optional<ListFilterOptions> parse(const QCommandLineParser& parser, const CliCommand& command,
                                                  QTextStream& err, int& exit);

    // CliOk when the session has the node and the data folder the product filters; otherwise the
    // exit code after the message.
    int check(const Session& session, QTextStream& err) const;
    // Focuses the node and filters the list as the window does.
    void apply(Session& session) const;
};

} // namespace kx
