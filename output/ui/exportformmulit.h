#pragma once

#include "output/reportinput.h"
#include "output/reportwords.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kx {

// The copy dialog (TExportFormMulit): which parts of the article report or the table to copy,
// and where to: the clipboard (result 1), Word (4) or Outlook (12). It keeps its choices for
// the whole run; the window stores them at close.
class ExportFormMulit : public QDialog
{
    Q_OBJECT
public:
    enum Result
    {
        Cancelled = 0,
        Clipboard = 1,
        Word = 4,
        Outlook = 12
    };

    explicit ExportFormMulit(QWidget* parent = nullptr);

    void setOptions(const CopyOptions& options);
    CopyOptions options() const;

    // Captions from the window's localised texts; information options only for active slots.
    void setCaptions(const ReportWords& words, const std::array<AddInfoSlot, 9>& slots);
    // The single-article report: the table-only options are hidden, type and description on.
    void setSingleArticleMode(bool single);
    // Photo, symbol and quick data cost a request per row: only for fewer than 101 rows.
    void applySelectionLimit(int selectedRows);

    QCheckBox* option(CopyOption o) const { return m_options[size_t(o)]; }
    QCheckBox* lineNumbersBox() const { return m_lineNumbers; }
    QCheckBox* starBox() const { return m_star; }
    QCheckBox* colourCodesBox() const { return m_colourCodes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QCheckBox*, size_t(CopyOption::Count)> m_options{};
    QCheckBox* m_lineNumbers = nullptr;
    QCheckBox* m_star = nullptr;
    QCheckBox* m_colourCodes = nullptr;
    QLabel* m_labelStar = nullptr;
    QList<QLabel*> m_colourLabels;
    QWidget* m_tableOnly = nullptr;
};

} // namespace kx
