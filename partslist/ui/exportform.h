#pragma once

#include "partslist/exportoptions.h"
#include "partslist/exportsource.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kx {

// The export dialog (TExportForm): the columns in their order, pictures, links and their extra
// languages and the extras, with the rules between them. Prepared either for the spreadsheet
// workbook (which lists, how to place them) or for the rich copy (headings, basket link,
// selected entries only, and the Outlook and Word buttons).
class ExportForm : public QDialog
{
    Q_OBJECT
public:
    enum Result
    {
        Cancelled = 0,
        Ok = 1,
        Word = 4,
        Outlook = 12
    };

    explicit ExportForm(QWidget* parent = nullptr);

    // captions: the column and option texts; enabled: per export column whether its item can be
    // ticked (an empty caption disables it).
    void setCaptions(const ExportCaptions& captions, const std::array<QString, 20>& itemCaptions);
    void setOptions(const ExportOptions& options);
    ExportOptions options() const;

    // The workbook: the ten lists with the current one ticked, "All in one Tab" off.
    void prepareForWorkbook(const QStringList& tabCaptions, int currentList, const QString& caption);
    // The rich copy of the current list with `selected` entries selected.
    void prepareForRichCopy(const QString& copyAllText, const QString& selectionText, int selected,
                            int entries);

    // The lists ticked for the workbook (1..10).
    std::vector<int> tickedLists() const;

    QCheckBox* box(const char* objectName) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyAllInOneRule();
    void refreshAllBox();
    void setAll(bool on);
    void moveItem(int step);

    QListWidget* m_columns = nullptr;
    QListWidget* m_links = nullptr;
    std::array<QCheckBox*, 4> m_languageBoxes{};
    std::array<QComboBox*, 4> m_languages{};
    std::array<QCheckBox*, 10> m_lists{};
    QCheckBox* m_allLists = nullptr;
    QCheckBox* m_allInOne = nullptr;
    QCheckBox* m_inColumn = nullptr;
    QCheckBox* m_inRow = nullptr;
    QLabel* m_placementLabel = nullptr;
    QWidget* m_listsPanel = nullptr;
    QWidget* m_workbookOnly = nullptr;
    QWidget* m_richCopyOnly = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_outlook = nullptr;
    QPushButton* m_word = nullptr;
    bool m_updating = false;
};

} // namespace kx
