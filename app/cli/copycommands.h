#pragma once

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace kx {

class Session;

// kestrix-cli report PARTNO [--trs] [--id1 TEXT] [--id2 TEXT] [--x LENGTH] (--text|--html|--envelope):
// the single-article report exactly as the copy command puts it on the clipboard with the options
// of a fresh installation.
int reportCommand(const QStringList& args, Session& session, QIODevice& out, QTextStream& err);

// kestrix-cli table PARTNO... (--text|--html): the multi-article table line of those rows, in that
// order, as the table-line copy makes it with the options of a fresh installation.
int tableCommand(const QStringList& args, Session& session, QIODevice& out, QTextStream& err);

} // namespace kx
