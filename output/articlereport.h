#pragma once

#include "output/reportbuffers.h"
#include "output/reportinput.h"
#include "output/reportwords.h"

#include <QString>

namespace kx {

// The single-article report of the copy commands, the link report of the document menus and
// the mail subject that goes with a report.

// The header lines of the single-article report (description, identification, part number).
void prepareHeaderForClipboard(ReportBuffers& buffers, const DisplayedArticle& article,
                               const ReportSite& site);

// The complete single-article report into cleared buffers.
void prepareHtmlAndTxtStrings(ReportBuffers& buffers, const DisplayedArticle& article,
                              const CopyOptions& options, const ReportWords& words, const ReportSite& site,
                              bool trsCopy);
// The link report of the document menus: optional header, the language line, the linked
// caption and an extra line.
void prepareLinkReport(ReportBuffers& buffers, const QString& caption, const QString& url, bool withHeader,
                       const QString& extraLine, const QString& languageText, const DisplayedArticle& article,
                       const ReportWords& words, const ReportSite& site);
// The Outlook subject of an article report.
QString mailSubject(const QString& prefix, const DisplayedArticle& article, bool trsCopy);

} // namespace kx
