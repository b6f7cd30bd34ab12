#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kx {

// One article block of the CAD basket job file. The main window leaves O1, O2, XH and CA empty;
// the parts list fills them from its entries.
struct CadBasketArticle
{
    QString partNo;
    QString typeCode;
    QString o1;
    QString o2;
    QString xh;
    QString ca;
};

// Whether the main window's basket takes a row: articles other than configurable ("F"),
// additional ("A") and outdated ("O") ones; never a group heading.
bool cadBasketTakesRow(const QString& kindCode, bool isGroupHeading);

// The job text: "FILETYPE=REVIdezuz_Tool_ASCII_File", then per article "START:", "PN:=", "O1:=",
// "O2:=", "FA:=" and "TB:=" (both the type code), "XH:=", "CA:=", "END:"; CR LF after every line.
QString cadBasketJobText(const std::vector<CadBasketArticle>& articles);

// Writes a job text in the system's 8-bit code page into a new file with a unique name in the
// temporary folder, readable only by the user. The path, or empty with the reason in error.
QString writeCadBasketJobFile(const QString& jobText, QString* error = nullptr);

// The basket tool's arguments for a job file: one argument "-job=" + path. The path is one
// argument as it stands (blanks and quotes included); no quoting is added, as no shell reads it.
QStringList cadBasketArguments(const QString& jobFile);

// The compare command of the part-data manager: "-script", the compare script, "-TNR1", the
// first part number, "-TNR2", the second, each one argument.
QStringList cadCompareArguments(const QString& compareScript, const QString& first, const QString& second);

} // namespace kx
