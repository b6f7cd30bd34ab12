/*
 * Builds the export dialog and keeps the rules between its widgets: ten list boxes with an
 * all-in-one placement, a reorderable column list, link kinds with up to four extra languages, and
 * option boxes that are later found by object name through box(). setCaptions fills the texts,
 * setOptions loads an ExportOptions and options() reads one back; prepareForWorkbook or
 * prepareForRichCopy then shows one of two layouts, using the workbookOnly and richCopyOnly
 * properties set on each option box. While code changes many ticks at once, m_updating keeps
 * refreshAllBox and the link-click toggle idle, and refreshAllBox runs once afterwards to set the
 * "All" box. Each button ends the dialog with done() and one of the Result codes.
 */
#include "partslist/ui/exportform.h"

#include "partslist/richcopy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx {

namespace {

// The option boxes every preparation shares, by object name, in the order they are laid out.
struct OptionBox
{
    // The object name, which is the key box(), setOptions, options() and setAll use to find the
    // box.
    const char* name;
    const char* text;
    // Shown by prepareForWorkbook and hidden by prepareForRichCopy.
    bool workbookOnly;
    // Shown by prepareForRichCopy and hidden by prepareForWorkbook.
    bool richCopyOnly;
};
// The boxes are laid out three to a row in this order, and the "All" box takes the next cell after
// the last one.
const OptionBox kOptionBoxes[] = {
    {"CB_Photo_BIG", "Photo ■", false, false},
    {"CB_Photo_SMALL", "Photo ▪", false, false},
    {"CB_Symbol", "Symbol", false, false},
    {"CB_AsLinks", "as Link", false, false},
    {"CBTypeLink", "ID1 with link to online catalog", true, false},
    {"CBQRCodeLinksWanted", "QR Code", true, false},
    {"CBQRCodeTypeWanted", "QR Code ID1", true, false},
    {"CBQRCodePartNoWanted", "QR Code Part No.", true, false},
    {"CBMultiLine", "Multi Line Text", true, false},
    {"CB_QuickData", "DataSheet", false, false},
    {"CB_QuickData_SingleCell", "SingleCell", true, false},
    {"CBWithTableHeader", "with table header", false, true},
    {"CBBasketLink", "Add2BasketLink", false, true},
    {"CBSelectedOnly", "Current selection", false, true},
    {"CBWithLineNumbers", "with line numbers", false, false},
    {"CB_ColourCodes", "Colour codes", false, false},
};

} // namespace

ExportForm::ExportForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportForm"));
    auto* layout = new QVBoxLayout(this);

    // The lists of the workbook and how several of them are placed.
    m_listsPanel = new QWidget(this);
    m_listsPanel->setObjectName(QStringLiteral("PanelPartsLists"));
    auto* listsLayout = new QGridLayout(m_listsPanel);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    // Two boxes per row: n = 1 goes to (0,0), n = 2 to (0,1) and n = 10 to (4,1). Row 5 is left
    // for "All" and row 6 for the placement row.
    for (int n = 1; n <= 10; ++n) {
        auto* box = new QCheckBox(m_listsPanel);
        box->setObjectName(QStringLiteral("CBPartslist%1").arg(n));
        m_lists[size_t(n - 1)] = box;
        listsLayout->addWidget(box, (n - 1) / 2, (n - 1) % 2);
        // Every tick change checks again whether "All in one Tab" may be used, which needs at
        // least two lists.
        connect(box, &QCheckBox::toggled, this, [this] { applyAllInOneRule(); });
    }
    m_allLists = new QCheckBox(QStringLiteral("All"), m_listsPanel);
    m_allLists->setObjectName(QStringLiteral("CBPartslistAll"));
    listsLayout->addWidget(m_allLists, 5, 0);
    // Connected to clicked rather than toggled, so only a user's click fans out to the lists. A
    // box is skipped only when it is both not visible and without a caption; the caption test
    // still works while the dialog itself is not shown.
    connect(m_allLists, &QCheckBox::clicked, this, [this](bool on) {
        for (QCheckBox* box : m_lists) {
            if (box->isVisible() || !box->text().isEmpty()) {
                box->setChecked(on);
            }
        }
    });
    m_allInOne = new QCheckBox(QStringLiteral("All in one Tab"), m_listsPanel);
    m_allInOne->setObjectName(QStringLiteral("CBAllInOneTab"));
    m_placementLabel = new QLabel(QStringLiteral("+ parts list name in "), m_listsPanel);
    m_placementLabel->setObjectName(QStringLiteral("LabelPartsListNameIn"));
    m_inColumn = new QCheckBox(QStringLiteral("Column"), m_listsPanel);
    m_inColumn->setObjectName(QStringLiteral("In_Column"));
    m_inRow = new QCheckBox(QStringLiteral("Row"), m_listsPanel);
    m_inRow->setObjectName(QStringLiteral("In_Row"));
    auto* placement = new QHBoxLayout;
    placement->addWidget(m_allInOne);
    placement->addWidget(m_placementLabel);
    placement->addWidget(m_inColumn);
    placement->addWidget(m_inRow);
    placement->addStretch(1);
    listsLayout->addLayout(placement, 6, 0, 1, 2);
    layout->addWidget(m_listsPanel);
    // Together with the datasheet handler further down, this makes "All in one Tab" and DataSheet
    // exclude each other.
    connect(m_allInOne, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            box("CB_QuickData")->setChecked(false);
        }
    });
    // Column and Row choose where the list's name goes; either one puts all lists on one sheet.
    connect(m_inColumn, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            // Column and Row exclude each other, and ticking either one also ticks "All in one
            // Tab".
            m_inRow->setChecked(false);
            m_allInOne->setChecked(true);
        }
    });
    connect(m_inRow, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_inColumn->setChecked(false);
            m_allInOne->setChecked(true);
        }
    });

    auto* middle = new QHBoxLayout;
    auto* columnsSide = new QVBoxLayout;
    m_columns = new QListWidget(this);
    m_columns->setObjectName(QStringLiteral("CBExport"));
    columnsSide->addWidget(m_columns, 1);
    auto* arrows = new QHBoxLayout;
    auto* up = new QPushButton(QStringLiteral("▲"), this);
    up->setObjectName(QStringLiteral("ButtonUp"));
    auto* down = new QPushButton(QStringLiteral("▼"), this);
    down->setObjectName(QStringLiteral("ButtonDown"));
    // moveItem shifts the current row up or down by one place.
    connect(up, &QPushButton::clicked, this, [this] { moveItem(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveItem(1); });
    arrows->addWidget(up);
    arrows->addWidget(down);
    columnsSide->addLayout(arrows);
    middle->addLayout(columnsSide, 1);

    auto* linksSide = new QVBoxLayout;
    auto* allLinks = new QCheckBox(QStringLiteral("Links"), this);
    allLinks->setObjectName(QStringLiteral("CB_AllLinks"));
    linksSide->addWidget(allLinks);
    m_links = new QListWidget(this);
    m_links->setObjectName(QStringLiteral("CBExportLinks"));
    // Creates one unchecked item for each link kind. Its text comes later from setCaptions, and
    // several loops below rely on exactly LinkCount items being here.
    for (int k = 0; k < ExportOptions::LinkCount; ++k) {
        auto* item = new QListWidgetItem(m_links);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    linksSide->addWidget(m_links, 1);
    connect(allLinks, &QCheckBox::clicked, this, [this](bool on) {
        for (int k = 0; k < m_links->count(); ++k) {
            m_links->item(k)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    });
    // A link kind is also toggled by clicking its text.
    connect(m_links, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Skipped while m_updating is set, so a click cannot flip a tick while options are being
        // loaded.
        if (!m_updating) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
    // Four extra language rows. Each combo lists the link languages and stays disabled until its
    // box is ticked.
    for (int n = 1; n <= 4; ++n) {
        auto* row = new QHBoxLayout;
        auto* check = new QCheckBox(this);
        check->setObjectName(QStringLiteral("CBAddLinkLanguage%1").arg(n));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("AddLinkLanguage%1").arg(n));
        for (const LinkLanguage& language : linkLanguages()) {
            // The trimmed entry is what the user sees; the country path is stored as the item's
            // data.
            combo->addItem(language.entry.trimmed(), language.countryPath);
        }
        combo->setEnabled(false);
        connect(check, &QCheckBox::toggled, combo, &QComboBox::setEnabled);
        m_languageBoxes[size_t(n - 1)] = check;
        m_languages[size_t(n - 1)] = combo;
        row->addWidget(check);
        row->addWidget(combo, 1);
        linksSide->addLayout(row);
    }
    middle->addLayout(linksSide, 1);
    layout->addLayout(middle, 1);

    auto* options = new QGridLayout;
    m_workbookOnly = new QWidget(this);
    m_richCopyOnly = new QWidget(this);
    int position = 0;
    // Each box carries its preparation flags as dynamic properties, so the prepare methods only
    // need to scan the dialog's check boxes.
    for (const OptionBox& option : kOptionBoxes) {
        auto* check = new QCheckBox(QString::fromUtf8(option.text), this);
        check->setObjectName(QLatin1String(option.name));
        // For example, the sixteenth box (position 15) lands at row 5, column 0, and "All"
        // (position 16) then goes to row 5, column 1.
        options->addWidget(check, position / 3, position % 3);
        ++position;
        check->setProperty("workbookOnly", option.workbookOnly);
        check->setProperty("richCopyOnly", option.richCopyOnly);
    }
    auto* all = new QCheckBox(QStringLiteral("All"), this);
    all->setObjectName(QStringLiteral("CheckBoxAllChecked"));
    options->addWidget(all, position / 3, position % 3);
    ++position;
    // The colour legend: clicking a colour toggles the colour codes.
    auto* legend = new QHBoxLayout;
    const struct
    {
        const char* name;
        const char* colour;
    } legends[] = {{"LabelGreen", "#3C9600"}, {"LabelOrange", "#FF9600"}, {"LabelRed", "#D00019"}};
    for (const auto& entry : legends) {
        auto* label = new QLabel(QStringLiteral("■"), this);
        label->setObjectName(QLatin1String(entry.name));
        label->setStyleSheet(QStringLiteral("color:%1").arg(QLatin1String(entry.colour)));
        // The filter turns a mouse release on a legend square into a toggle of the colour codes
        // box.
        label->installEventFilter(this);
        legend->addWidget(label);
    }
    legend->addStretch(1);
    // The legend goes one row below the row holding "All": with 17 positions used, 17 / 3 + 1 = 6.
    options->addLayout(legend, position / 3 + 1, 0, 1, 3);
    layout->addLayout(options);

    // Ticking DataSheet unticks SingleCell and "All in one Tab"; ticking SingleCell unticks
    // DataSheet, so at most one of the pair is on.
    connect(box("CB_QuickData"), &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            box("CB_QuickData_SingleCell")->setChecked(false);
            m_allInOne->setChecked(false);
        }
    });
    connect(box("CB_QuickData_SingleCell"), &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            box("CB_QuickData")->setChecked(false);
        }
    });
    connect(all, &QCheckBox::clicked, this, [this](bool on) { setAll(on); });
    // Every check box that exists at this point, including the list and language boxes, refreshes
    // "All". The "All" box is left out so its own change does not loop back into the refresh.
    for (QCheckBox* check : findChildren<QCheckBox*>()) {
        if (check != all) {
            connect(check, &QCheckBox::toggled, this, [this] { refreshAllBox(); });
        }
    }
    // itemChanged also fires on text and flag changes, which is why setCaptions and setOptions
    // raise m_updating first.
    connect(m_columns, &QListWidget::itemChanged, this, [this] { refreshAllBox(); });
    connect(m_links, &QListWidget::itemChanged, this, [this] { refreshAllBox(); });

    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_ok->setDefault(true);
    m_outlook = new QPushButton(QStringLiteral("Outlook"), this);
    m_outlook->setObjectName(QStringLiteral("ButtonOutlook"));
    m_word = new QPushButton(QStringLiteral("Word"), this);
    m_word->setObjectName(QStringLiteral("ButtonWord"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // The Outlook and Word buttons are only shown after prepareForRichCopy.
    connect(m_ok, &QPushButton::clicked, this, [this] { done(Ok); });
    connect(m_outlook, &QPushButton::clicked, this, [this] { done(Outlook); });
    connect(m_word, &QPushButton::clicked, this, [this] { done(Word); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_outlook);
    buttons->addWidget(m_word);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

// findChild searches all descendants by object name and returns null when the name is missing. The
// callers here use the result directly, so every name they pass must be one created in the
// constructor.
QCheckBox* ExportForm::box(const char* objectName) const
{
    return findChild<QCheckBox*>(QLatin1String(objectName));
}

bool ExportForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the legend labels have this filter installed; the name prefix tells them apart from
    // other events reaching the dialog. Returning true swallows the release.
    if (event->type() == QEvent::MouseButtonRelease &&
        watched->objectName().startsWith(QLatin1String("Label"))) {
        box("CB_ColourCodes")->toggle();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ExportForm::setCaptions(const ExportCaptions& captions, const std::array<QString, 20>& itemCaptions)
{
    // Holds back refreshAllBox, which would otherwise run once for each item changed below.
    m_updating = true;
    // Keep the order and ticks the list holds; only the texts and what can be ticked change.
    if (m_columns->count() != ExportOptions::ColumnCount) {
        m_columns->clear();
        for (int i = 0; i < ExportOptions::ColumnCount; ++i) {
            auto* item = new QListWidgetItem(m_columns);
            item->setData(Qt::UserRole, i);
            item->setCheckState(Qt::Unchecked);
        }
    }
    for (int p = 0; p < m_columns->count(); ++p) {
        QListWidgetItem* item = m_columns->item(p);
        // The caption is looked up by the item's column, not by its row: if column 3 was moved to
        // row 0, row 0 gets itemCaptions[3].
        const int column = item->data(Qt::UserRole).toInt();
        const QString text = itemCaptions[size_t(column)];
        item->setText(text);
        if (text.isEmpty()) {
            // A column without a caption can be neither ticked nor selected, and any tick it had
            // is cleared.
            item->setFlags(Qt::NoItemFlags);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    for (int k = 0; k < ExportOptions::LinkCount; ++k) {
        // Assumes the link list still holds its LinkCount items from the constructor.
        m_links->item(k)->setText(captions.links[size_t(k)]);
    }
    box("CB_Photo_BIG")->setText(captions.photo + QStringLiteral(" ■"));
    box("CB_Photo_SMALL")->setText(captions.smallPicture + QStringLiteral(" ▪"));
    box("CB_Symbol")->setText(captions.symbol);
    // The tooltip names the three picture kinds that "as Link" applies to.
    box("CB_AsLinks")
        ->setToolTip(captions.photo + QStringLiteral(" + ") + captions.smallPicture + QStringLiteral(" + ") +
                     captions.symbol + QStringLiteral(" as Link"));
    m_updating = false;
    // A single refresh once all the texts and flags are in place.
    refreshAllBox();
}

void ExportForm::setOptions(const ExportOptions& o)
{
    // setCaptions must have run first, so the items exist and their enabled flags are set. Each
    // item is taken out and filed under its column index, then re-added in the order o.order
    // gives; that order must name every column exactly once.
    m_updating = true;
    std::array<QListWidgetItem*, ExportOptions::ColumnCount> byColumn{};
    while (m_columns->count() > 0) {
        QListWidgetItem* item = m_columns->takeItem(0);
        byColumn[size_t(item->data(Qt::UserRole).toInt())] = item;
    }
    for (int p = 0; p < ExportOptions::ColumnCount; ++p) {
        // o.ticked is indexed by position, not by column: with order {2, 0, 1, …}, ticked[0] ticks
        // column 2, which now sits in row 0.
        QListWidgetItem* item = byColumn[size_t(o.order[size_t(p)])];
        m_columns->addItem(item);
        const bool enabled = item->flags() & Qt::ItemIsEnabled;
        // A disabled column is never ticked, whatever the saved value says.
        item->setCheckState(o.ticked[size_t(p)] && enabled ? Qt::Checked : Qt::Unchecked);
    }
    for (int k = 0; k < ExportOptions::LinkCount; ++k) {
        m_links->item(k)->setCheckState(o.links[size_t(k)] ? Qt::Checked : Qt::Unchecked);
    }
    for (int n = 0; n < ExportOptions::LanguageCount; ++n) {
        m_languageBoxes[size_t(n)]->setChecked(o.extraLanguage[size_t(n)]);
        m_languages[size_t(n)]->setCurrentIndex(o.extraLanguageIndex[size_t(n)]);
    }
    // CBSelectedOnly is not set here; it keeps whatever state it already has.
    const std::pair<const char*, bool> values[] = {{"CB_Photo_BIG", o.photo},
                                                   {"CB_Photo_SMALL", o.smallPicture},
                                                   {"CB_Symbol", o.symbol},
                                                   {"CB_AsLinks", o.asLinks},
                                                   {"CBTypeLink", o.typeLink},
                                                   {"CBQRCodeLinksWanted", o.qrLinks},
                                                   {"CBQRCodeTypeWanted", o.qrType},
                                                   {"CBQRCodePartNoWanted", o.qrPartNo},
                                                   {"CBMultiLine", o.multiLine},
                                                   {"CB_QuickData", o.datasheet},
                                                   {"CB_QuickData_SingleCell", o.datasheetCell},
                                                   {"CBWithTableHeader", o.tableHeader},
                                                   {"CBBasketLink", o.basketLink},
                                                   {"CBWithLineNumbers", o.lineNumbers},
                                                   {"CB_ColourCodes", o.colourCodes}};
    for (const auto& [name, on] : values) {
        box(name)->setChecked(on);
    }
    m_updating = false;
    refreshAllBox();
}

ExportOptions ExportForm::options() const
{
    ExportOptions o;
    // Reads the list in row order, so order[p] is the column shown in row p and ticked[p] is its
    // tick, the same layout setOptions expects.
    for (int p = 0; p < m_columns->count() && p < ExportOptions::ColumnCount; ++p) {
        const QListWidgetItem* item = m_columns->item(p);
        o.order[size_t(p)] = item->data(Qt::UserRole).toInt();
        o.ticked[size_t(p)] = item->checkState() == Qt::Checked;
    }
    for (int k = 0; k < ExportOptions::LinkCount; ++k) {
        o.links[size_t(k)] = m_links->item(k)->checkState() == Qt::Checked;
    }
    for (int n = 0; n < ExportOptions::LanguageCount; ++n) {
        o.extraLanguage[size_t(n)] = m_languageBoxes[size_t(n)]->isChecked();
        // A combo with no current item reports -1, which is stored as 0.
        o.extraLanguageIndex[size_t(n)] = std::max(0, m_languages[size_t(n)]->currentIndex());
    }
    o.photo = box("CB_Photo_BIG")->isChecked();
    o.smallPicture = box("CB_Photo_SMALL")->isChecked();
    o.symbol = box("CB_Symbol")->isChecked();
    o.asLinks = box("CB_AsLinks")->isChecked();
    o.typeLink = box("CBTypeLink")->isChecked();
    o.qrLinks = box("CBQRCodeLinksWanted")->isChecked();
    o.qrType = box("CBQRCodeTypeWanted")->isChecked();
    o.qrPartNo = box("CBQRCodePartNoWanted")->isChecked();
    o.multiLine = box("CBMultiLine")->isChecked();
    o.datasheet = box("CB_QuickData")->isChecked();
    o.datasheetCell = box("CB_QuickData_SingleCell")->isChecked();
    o.tableHeader = box("CBWithTableHeader")->isChecked();
    o.basketLink = box("CBBasketLink")->isChecked();
    o.lineNumbers = box("CBWithLineNumbers")->isChecked();
    o.colourCodes = box("CB_ColourCodes")->isChecked();
    // isHidden, unlike isVisible, only reflects an explicit hide(). It therefore still gives the
    // right answer once the dialog has closed, and it is true only after prepareForWorkbook.
    o.selectedOnly = box("CBSelectedOnly")->isChecked() && !box("CBSelectedOnly")->isHidden();
    // Placement is set only when "All in one Tab" is both ticked and enabled, which needs two or
    // more lists. Row wins if it is ticked; otherwise Column is used, even when neither is ticked.
    // In any other case placement keeps its default.
    if (m_allInOne->isChecked() && m_allInOne->isEnabled()) {
        o.placement = m_inRow->isChecked() ? ExportOptions::Placement::Row : ExportOptions::Placement::Column;
    }
    return o;
}

void ExportForm::prepareForWorkbook(const QStringList& tabCaptions, int currentList, const QString& caption)
{
    setWindowTitle(caption);
    m_listsPanel->show();
    for (int n = 1; n <= 10; ++n) {
        QCheckBox* list = m_lists[size_t(n - 1)];
        // value() returns an empty string past the end of tabCaptions. currentList counts from 1,
        // so 0 or a number above 10 leaves every list unticked.
        list->setText(tabCaptions.value(n - 1));
        list->setChecked(n == currentList);
    }
    m_allLists->setChecked(false);
    // Boxes with neither flag are left as they are.
    for (QCheckBox* check : findChildren<QCheckBox*>()) {
        if (check->property("workbookOnly").toBool()) {
            check->show();
        }
        if (check->property("richCopyOnly").toBool()) {
            check->hide();
        }
    }
    m_outlook->hide();
    m_word->hide();
    m_allInOne->setChecked(false);
    m_inColumn->setChecked(false);
    m_inRow->setChecked(false);
    m_ok->setText(QStringLiteral("Excel  ✔"));
    // Called again explicitly because the ticks above may not have changed, and then no toggled
    // signal would have fired.
    applyAllInOneRule();
    // Only the width is fixed; the height stays as it is.
    resize(527, height());
}

void ExportForm::prepareForRichCopy(const QString& copyAllText, const QString& selectionText, int selected,
                                    int entries)
{
    setWindowTitle(copyAllText);
    m_listsPanel->hide();
    for (QCheckBox* check : findChildren<QCheckBox*>()) {
        if (check->property("workbookOnly").toBool()) {
            check->hide();
        }
        if (check->property("richCopyOnly").toBool()) {
            check->show();
        }
    }
    QCheckBox* datasheet = box("CB_QuickData");
    // The datasheet is offered only below the entry limit. When it is hidden it is also unticked,
    // so options() cannot report it.
    datasheet->setVisible(entries < kRichCopyDatasheetLimit);
    if (entries >= kRichCopyDatasheetLimit) {
        datasheet->setChecked(false);
    }
    QCheckBox* selectedOnly = box("CBSelectedOnly");
    // For example, selectionText "Selected" with selected = 3 gives "Selected [3]".
    selectedOnly->setText(selectionText + QStringLiteral(" [%1]").arg(selected));
    // A previous tick is kept only while there is a selection; with none, the box is unticked and
    // disabled.
    selectedOnly->setChecked(selected > 0 && selectedOnly->isChecked());
    selectedOnly->setEnabled(selected > 0);
    m_outlook->show();
    m_word->show();
    m_ok->setText(copyAllText);
    resize(365, height());
}

std::vector<int> ExportForm::tickedLists() const
{
    // Ticked list numbers from 1 to 10 in ascending order; the vector is empty when none is
    // ticked.
    std::vector<int> lists;
    for (int n = 1; n <= 10; ++n) {
        if (m_lists[size_t(n - 1)]->isChecked()) {
            lists.push_back(n);
        }
    }
    return lists;
}

void ExportForm::applyAllInOneRule()
{
    // With one list or none, "All in one Tab" is disabled and unticked, and the placement controls
    // are hidden. Their Column and Row ticks stay, but options() ignores them in that state.
    const bool several = tickedLists().size() > 1;
    m_allInOne->setEnabled(several);
    m_placementLabel->setVisible(several);
    m_inColumn->setVisible(several);
    m_inRow->setVisible(several);
    if (!several) {
        m_allInOne->setChecked(false);
    }
}

void ExportForm::refreshAllBox()
{
    // Returns at once while a batch update is running; the batch calls this itself when it ends.
    if (m_updating) {
        return;
    }
    // "All" shows ticked only when Symbol and the small photo are ticked, every enabled column
    // with export index 0 to 11 is ticked, and the link items in rows 1 to 10 are ticked. Other
    // columns, disabled columns and the remaining option boxes do not count.
    bool all = box("CB_Symbol")->isChecked() && box("CB_Photo_SMALL")->isChecked();
    for (int p = 0; p < m_columns->count() && all; ++p) {
        const QListWidgetItem* item = m_columns->item(p);
        if (item->data(Qt::UserRole).toInt() <= 11 && (item->flags() & Qt::ItemIsEnabled)) {
            all = item->checkState() == Qt::Checked;
        }
    }
    for (int k = 1; k <= 10 && all; ++k) {
        all = m_links->item(k)->checkState() == Qt::Checked;
    }
    QCheckBox* allBox = box("CheckBoxAllChecked");
    // The blocker keeps this programmatic change from emitting toggled.
    const QSignalBlocker blocker(allBox);
    allBox->setChecked(all);
}

void ExportForm::setAll(bool on)
{
    // Ticks or unticks every enabled column and every link kind, then each option box that is not
    // hidden.
    m_updating = true;
    for (int p = 0; p < m_columns->count(); ++p) {
        QListWidgetItem* item = m_columns->item(p);
        if (item->flags() & Qt::ItemIsEnabled) {
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    for (int k = 0; k < m_links->count(); ++k) {
        m_links->item(k)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    for (const OptionBox& option : kOptionBoxes) {
        QCheckBox* check = box(option.name);
        // The datasheet pair excludes each other, so "all" leaves the single cell alone.
        if (check->isHidden() || QLatin1String(option.name) == QLatin1String("CB_QuickData_SingleCell") ||
            QLatin1String(option.name) == QLatin1String("CBSelectedOnly")) {
            continue;
        }
        // Turning DataSheet on here fires its handler, which unticks SingleCell and "All in one
        // Tab".
        check->setChecked(on);
    }
    m_updating = false;
    // One refresh at the end, which may still leave "All" unticked if the option boxes do not
    // fully satisfy refreshAllBox's test.
    refreshAllBox();
}

void ExportForm::moveItem(int step)
{
    // currentRow() is -1 when no row is current. A move that would go past either end does
    // nothing: row 0 with step -1 gives target -1 and returns.
    const int row = m_columns->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_columns->count()) {
        return;
    }
    // Taking the item out and inserting it again keeps its column index and tick, and the moved
    // row stays current so repeated clicks keep moving it.
    QListWidgetItem* item = m_columns->takeItem(row);
    m_columns->insertItem(target, item);
    m_columns->setCurrentRow(target);
}

} // namespace kx
