#pragma once

#include "partslist/exportoptions.h"
#include "partslist/exportsource.h"

#include <QString>
#include <functional>
#include <vector>

namespace kx {

// One list to write: its name, its tab number (1..10) and its entries.
struct WorkbookList
{
    QString name;
    int tabNumber = 1;
    const std::vector<PartsListEntry>* entries = nullptr;
};

struct WorkbookResult
{
    bool written = false;
    bool cancelled = false;
    // Why nothing was written; empty when written or cancelled.
    QString error;
    // The sheet names in order.
    QStringList sheets;
    // Entries beyond the format's last row that could not be written.
    int entriesLeftOut = 0;
};

// Writes parts lists into an .xlsx workbook: one sheet per list (or all on one), a heading
// row, the chosen columns, pictures, QR codes, links and datasheet values, as the export
// dialog's options say. The file appears only complete: it is written beside the target and
// then put in its place.
class WorkbookExport
{
public:
    // Called after each entry with the entries done and the total; false stops the export.
    using Progress = std::function<bool(int done, int total)>;

    WorkbookExport(const ExportOptions& options, ExportSource& source);
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    WorkbookResult write(const QString& path, const std::vector<WorkbookList>& lists);

    // What the options become when written: one sheet per list has no place for the datasheet
    // columns of every list, so several lists on one sheet go without them.
    static ExportOptions effectiveOptions(ExportOptions options, int listCount);

private:
    ExportOptions m_options;
    ExportSource& m_source;
    Progress m_progress;
};

// A QR-code picture of a text (3 pixels a module with a quiet zone); a null image when the text
// does not fit into a QR code.
QImage qrCodePicture(const QString& text);

} // namespace kx
