#pragma once

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace kx {

class Session;

// kestrix-cli links PARTNO [--id1 TEXT] [--id2 TEXT] [--x LENGTH] [--quantity Q]: the article's
// document addresses as the detail panel builds them, one "name TAB address" line each.
int linksCommand(const QStringList& args, Session& session, QIODevice& out, QTextStream& err);

} // namespace kx
