#pragma once

#include <QString>
#include <QStringList>

namespace kx {

// The words of the parts-list buttons' hints in the current language.
struct PartsListHintWords
{
    QString add;     // "Add to Parts List"
    QString replace; // "Replace"
    QString with;    // "with"
    QString insert;  // "Insert"
    QString after;   // "after"
    QString above;   // "above"
    QString target;  // "in parts list"
};

// An article or a parts-list row as the hints write it: part number, type code and description,
// two blanks apart.
QString hintItem(const QString& partNo, const QString& typeCode, const QString& description);

// The hints of the parts-list buttons, composed anew each time one is about to show; tab is the
// caption of the current parts-list tab. Line breaks are CR LF.
// BtnAddToPartsList: the shown article.
QString addHint(const PartsListHintWords& words, const QString& tab, const QString& article);
// BtnAddToPartsListMulti: the selected articles, one a line.
QString addMultiHint(const PartsListHintWords& words, const QString& tab, const QStringList& articles);
// BtnExchangeInPartslist: the selected entry is replaced with the shown article.
QString exchangeHint(const PartsListHintWords& words, const QString& tab, const QString& entry,
                     const QString& article);
// BtnInsertBeforeInPartslist / BtnInsertAfterInPartslist and their multi twins: the articles go
// above or after the selected entry. Empty without articles (the multi twins then show nothing).
QString insertHint(const PartsListHintWords& words, const QString& tab, bool before,
                   const QStringList& articles, const QString& entry);

} // namespace kx
