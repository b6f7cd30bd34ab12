/*
 * Builds the tooltip texts of the parts-list buttons by joining the localised words, the tab
 * caption and the article or entry texts with CR LF breaks. Every function builds its string anew
 * and keeps no state.
 */
#include "partslist/partslisthints.h"

namespace kx {

namespace {

const QString kBreak = QStringLiteral("\r\n");

// The target line puts the tab caption between angle marks: words "X" and tab "Main" give "X
// >Main<".
QString targetLine(const QString& target, const QString& tab)
{
    return target + QStringLiteral(" >") + tab + u'<';
}

} // namespace

QString hintItem(const QString& partNo, const QString& typeCode, const QString& description)
{
    return partNo + QStringLiteral("  ") + typeCode + QStringLiteral("  ") + description;
}

QString addHint(const PartsListHintWords& words, const QString& tab, const QString& article)
{
    return targetLine(words.add, tab) + kBreak + kBreak + article;
}

QString addMultiHint(const PartsListHintWords& words, const QString& tab, const QStringList& articles)
{
    return targetLine(words.add, tab) + kBreak + kBreak + articles.join(kBreak);
}

QString exchangeHint(const PartsListHintWords& words, const QString& tab, const QString& entry,
                     const QString& article)
{
    // The exchange hint names the old entry before the new article, and its target line comes last
    // after an empty line.
    return words.replace + kBreak + entry + kBreak + words.with + kBreak + article + kBreak + kBreak +
           targetLine(words.target, tab);
}

QString insertHint(const PartsListHintWords& words, const QString& tab, bool before,
                   const QStringList& articles, const QString& entry)
{
    // Returning an empty text rather than a hint with an empty article block lets the caller show
    // no hint at all.
    if (articles.isEmpty()) {
        return {};
    }
    return words.insert + kBreak + articles.join(kBreak) + kBreak + (before ? words.above : words.after) +
           kBreak + entry + kBreak + kBreak + targetLine(words.target, tab);
}

} // namespace kx
