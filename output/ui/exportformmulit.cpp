/*
 * Builds the copy dialog: one check box per CopyOption, arranged as an article grid and a links
 * column, then a row of table-only options and four buttons that end the dialog with a destination
 * code. setOptions and options() move a CopyOptions to and from the boxes by index, so
 * kOptionNames, m_options and the enum all share one order. setCaptions replaces the design-time
 * names with localised words and hides inactive information slots. setSingleArticleMode and
 * applySelectionLimit change which boxes are offered. The coloured sample labels toggle their
 * boxes through the dialog's own event filter.
 */
#include "output/ui/exportformmulit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx {

namespace {

// Object names and placeholder captions in CopyOption order: entry i names the box for
// CopyOption(i), so a new option needs its name at the same position.
const char* const kOptionNames[] = {
    "CB_Drawing",       "CB_Symbol",        "CB_PartNo",        "CB_Type",          "CB_Description",
    "CB_PackagingUnit", "CB_AddInfo1Mulit", "CB_AddInfo2Mulit", "CB_AddInfo3Mulit", "CB_AddInfo4Mulit",
    "CB_AddInfo5Mulit", "CB_AddInfo6Mulit", "CB_AddInfo7Mulit", "CB_AddInfo8Mulit", "CB_AddInfo9Mulit",
    "CB_QuickData",     "CB_Doku",          "CB_Manual",        "CB_DataSheet",     "CB_RelDataSheet",
    "CB_Acc",           "CB_CAD",           "CB_EPLAN",         "CB_Spare",         "CB_Add2Basket"};
// A name list that falls out of step with the enum fails to compile instead of mislabelling boxes.
static_assert(std::size(kOptionNames) == size_t(CopyOption::Count));

// A small sample label on a coloured background. The pointing-hand cursor marks it as clickable;
// eventFilter does the toggling.
QLabel* colourLabel(const char* name, const char* code, const char* colour, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(code), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("background:%1; padding:1px 3px;").arg(QString::fromLatin1(colour)));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

ExportFormMulit::ExportFormMulit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportFormMulit"));
    setWindowTitle(QStringLiteral("Copy"));
    auto* layout = new QVBoxLayout(this);

    auto* article = new QGroupBox(this);
    auto* articleLayout = new QGridLayout(article);
    articleLayout->setAlignment(Qt::AlignTop);
    auto* links = new QGroupBox(this);
    links->setObjectName(QStringLiteral("GroupBoxLinks"));
    auto* linksLayout = new QVBoxLayout(links);
    // Where a box goes depends only on its index range in the enum.
    for (int i = 0; i < int(CopyOption::Count); ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(kOptionNames[i]), this);
        box->setObjectName(QString::fromLatin1(kOptionNames[i]));
        m_options[size_t(i)] = box;
        // Doku through Add2Basket are the last nine entries (indexes 16 to 24), so everything from
        // Doku on goes into the links group.
        if (i >= int(CopyOption::Doku)) {
            linksLayout->addWidget(box);
        } else if (i >= int(CopyOption::AddInfo1) && i <= int(CopyOption::AddInfo9)) {
            // The information options in their own column; hidden slots take no room.
            articleLayout->addWidget(box, i - int(CopyOption::AddInfo1), 1);
        } else {
            // QuickData (index 15) comes after AddInfo9 in the enum, so its own index would leave
            // a gap in column 0. It takes the row below PackagingUnit instead: 5 + 1 = row 6.
            // Drawing to PackagingUnit use their indexes 0 to 5 as rows.
            const int row = i == int(CopyOption::QuickData) ? int(CopyOption::PackagingUnit) + 1 : i;
            articleLayout->addWidget(box, row, 0);
        }
    }
    auto* columns = new QHBoxLayout;
    // Stretch factors 2 and 1 give the article group twice the spare width of the links group.
    columns->addWidget(article, 2);
    columns->addWidget(links, 1);
    layout->addLayout(columns);

    // Holds the options that only make sense for a table copy; setSingleArticleMode hides the
    // whole row at once.
    m_tableOnly = new QWidget(this);
    auto* tableLayout = new QHBoxLayout(m_tableOnly);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    m_lineNumbers = new QCheckBox(QStringLiteral("with line numbers"), m_tableOnly);
    m_lineNumbers->setObjectName(QStringLiteral("CBWithLineNumbers"));
    m_star = new QCheckBox(m_tableOnly);
    m_star->setObjectName(QStringLiteral("CB_Star"));
    m_labelStar = colourLabel("LabelStar", "[S]", "#0091DC", m_tableOnly);
    m_colourCodes = new QCheckBox(m_tableOnly);
    m_colourCodes->setObjectName(QStringLiteral("CB_ColourCodes"));
    // All three colour samples stand for the single colour-codes box; eventFilter finds them by
    // membership in this list.
    m_colourLabels << colourLabel("LabelGreen", "[C]", "#00963C", m_tableOnly)
                   << colourLabel("LabelOrange", "[V]", "#FF9600", m_tableOnly)
                   << colourLabel("LabelRed", "[X]", "#D00019", m_tableOnly);
    tableLayout->addWidget(m_lineNumbers);
    tableLayout->addSpacing(12);
    tableLayout->addWidget(m_star);
    tableLayout->addWidget(m_labelStar);
    tableLayout->addSpacing(12);
    tableLayout->addWidget(m_colourCodes);
    for (QLabel* label : m_colourLabels) {
        tableLayout->addWidget(label);
    }
    tableLayout->addStretch();
    layout->addWidget(m_tableOnly);
    // Clicking the sample labels toggles their boxes, as a click on a box caption would.
    m_labelStar->installEventFilter(this);
    // Each sample label needs the filter, or a click on it would do nothing.
    for (QLabel* label : m_colourLabels) {
        label->installEventFilter(this);
    }

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    auto* word = new QPushButton(QStringLiteral("Word"), this);
    word->setObjectName(QStringLiteral("Button2"));
    auto* outlook = new QPushButton(QStringLiteral("Outlook"), this);
    outlook->setObjectName(QStringLiteral("Button1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addStretch();
    for (QPushButton* b : {ok, word, outlook, cancel}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // The buttons end the dialog with the Result codes, so exec() returns 1, 4 or 12, while Cancel
    // rejects with 0.
    connect(ok, &QPushButton::clicked, this, [this] { done(Clipboard); });
    connect(word, &QPushButton::clicked, this, [this] { done(Word); });
    connect(outlook, &QPushButton::clicked, this, [this] { done(Outlook); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Starts from the fresh-installation choices; callers put stored choices on top with
    // setOptions.
    setOptions(CopyOptions::freshInstallation());
}

// Only the release counts as a click. Returning true consumes the event; any other event or widget
// goes on to QDialog.
bool ExportFormMulit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_labelStar) {
            m_star->toggle();
            return true;
        }
        if (m_colourLabels.contains(watched)) {
            m_colourCodes->toggle();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// checked is read at the same indexes as m_options, so CopyOptions must follow the enum order.
void ExportFormMulit::setOptions(const CopyOptions& options)
{
    for (size_t i = 0; i < m_options.size(); ++i) {
        m_options[i]->setChecked(options.checked[i]);
    }
    m_lineNumbers->setChecked(options.lineNumbers);
    m_star->setChecked(options.star);
    m_colourCodes->setChecked(options.colourCodes);
}

CopyOptions ExportFormMulit::options() const
{
    // Every field is overwritten below, so the default-constructed values never reach the caller.
    CopyOptions result;
    for (size_t i = 0; i < m_options.size(); ++i) {
        result.checked[i] = m_options[i]->isChecked();
    }
    result.lineNumbers = m_lineNumbers->isChecked();
    result.star = m_star->isChecked();
    result.colourCodes = m_colourCodes->isChecked();
    return result;
}

// Slot i captions the box AddInfo1 + i. A hidden box takes no room in the grid layout.
void ExportFormMulit::setCaptions(const ReportWords& words, const std::array<AddInfoSlot, 9>& slots)
{
    setWindowTitle(words.copy);
    option(CopyOption::Drawing)->setText(words.photo);
    option(CopyOption::Symbol)->setText(words.symbol);
    option(CopyOption::PartNo)->setText(words.columnPartNo);
    option(CopyOption::Type)->setText(words.columnType);
    option(CopyOption::Description)->setText(words.columnDescription);
    option(CopyOption::PackagingUnit)->setText(words.columnPackingUnit);
    for (int i = 0; i < 9; ++i) {
        QCheckBox* box = m_options[size_t(CopyOption::AddInfo1) + size_t(i)];
        box->setText(slots[size_t(i)].caption);
        box->setVisible(slots[size_t(i)].active);
    }
    option(CopyOption::QuickData)->setText(words.quickData);
    option(CopyOption::Doku)->setText(words.documentation);
    option(CopyOption::Manual)->setText(words.manual);
    option(CopyOption::DataSheet)->setText(words.datasheet);
    option(CopyOption::RelDataSheet)->setText(words.relDatasheet);
    option(CopyOption::Acc)->setText(words.accessories);
    // The CAD caption gets "/Eplan" appended, and the EPLAN option keeps a fixed caption in every
    // language.
    option(CopyOption::Cad)->setText(words.cad + QStringLiteral("/Eplan"));
    option(CopyOption::Eplan)->setText(QStringLiteral("EPLAN Data Portal"));
    option(CopyOption::Spare)->setText(words.spareParts);
    option(CopyOption::Add2Basket)->setText(words.add2Basket);
    // The group is found by the object name set in the constructor; if it is not found, the title
    // stays as it was.
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("GroupBoxLinks"))) {
        group->setTitle(words.links);
    }
}

// Type and description are forced on for a single article, and leaving single mode does not turn
// them off again.
void ExportFormMulit::setSingleArticleMode(bool single)
{
    m_tableOnly->setVisible(!single);
    if (single) {
        option(CopyOption::Type)->setChecked(true);
        option(CopyOption::Description)->setChecked(true);
    }
}

void ExportFormMulit::applySelectionLimit(int selectedRows)
{
    // 100 rows are allowed and 101 are not. For example, 150 rows disables and unchecks all three
    // boxes; a later call with 100 enables them again but leaves them unchecked.
    const bool allowed = selectedRows < 101;
    for (CopyOption o : {CopyOption::Drawing, CopyOption::Symbol, CopyOption::QuickData}) {
        if (!allowed) {
            // Unchecking before disabling keeps options() from reporting a greyed-out box as
            // chosen.
            option(o)->setChecked(false);
        }
        option(o)->setEnabled(allowed);
    }
}

} // namespace kx
