/*
 * Shows the operating-instruction documents of one article: a combo of language entries, a list of
 * document rows for the chosen language, and Show PDF, Show Online and Close buttons. fill() must
 * come first. It keeps a pointer to the OperatingInstructions object and the ids, loads and
 * preselects the language entries, then builds the rows. Each language change rebuilds the list
 * together with a parallel list of archive entry names indexed by row. Showing a PDF, the online
 * page and messages are left to callbacks the owner sets; without them those buttons do nothing or
 * fall back to a message box.
 */
#include "integration/ui/formopinstr.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QVBoxLayout>

namespace kx {

namespace {

// Dialog units of the tab stops: a quarter of the average character width each.
constexpr int kTabStopUnits = 145;

// Rows are "text 1 TAB text 2 TAB kind"; the columns line up at fixed tab stops.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option is filled from the model, then its text is blanked so the style draws only
        // background, selection and focus. The saved text is drawn afterwards with the tab stops,
        // and is not drawn twice.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QTextOption layout;
        layout.setTabStopDistance(kTabStopUnits * opt.fontMetrics.averageCharWidth() / 4.0);
        layout.setWrapMode(QTextOption::NoWrap);
        painter->save();
        // A selected row uses the highlighted-text colour so the text stays readable on the
        // selection background.
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        // A 3-pixel inset on both sides; NoWrap keeps each row on one line even when the columns
        // overrun the width.
        painter->drawText(opt.rect.adjusted(3, 0, -3, 0), text, layout);
        painter->restore();
    }
};

} // namespace

FormOpInstr::FormOpInstr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOpInstr"));
    resize(850, 365);
    auto* layout = new QVBoxLayout(this);
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("ComboBoxLanguage"));
    // Up to 99 language entries show in the popup without scrolling.
    m_language->setMaxVisibleItems(99);
    layout->addWidget(m_language, 0, Qt::AlignLeft);
    m_descriptions = new QListWidget(this);
    m_descriptions->setObjectName(QStringLiteral("ListBoxDescriptions"));
    // The delegate is parented to the list, which owns and deletes it.
    m_descriptions->setItemDelegate(new TabStopDelegate(m_descriptions));
    layout->addWidget(m_descriptions, 1);
    auto* buttons = new QHBoxLayout;
    m_showPdfButton = new QPushButton(QStringLiteral("Show PDF"), this);
    m_showPdfButton->setObjectName(QStringLiteral("ButtonShowPDF"));
    m_showPdfButton->setDefault(true);
    m_showOnlineButton = new QPushButton(QStringLiteral("Show Online"), this);
    m_showOnlineButton->setObjectName(QStringLiteral("ButtonShowOnline"));
    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("ButtonClose"));
    buttons->addWidget(m_showPdfButton);
    buttons->addWidget(m_showOnlineButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);

    // This connection exists before fill. fill blocks the signal while it refills the combo and
    // then builds the rows once itself.
    connect(m_language, &QComboBox::currentIndexChanged, this, &FormOpInstr::comboBoxLanguageChange);
    connect(m_showPdfButton, &QPushButton::clicked, this, &FormOpInstr::buttonShowPdfClick);
    // A double click on a row takes the same path as the Show PDF button, including the check for
    // a selected row.
    connect(m_descriptions, &QListWidget::itemDoubleClicked, this, &FormOpInstr::buttonShowPdfClick);
    // Does nothing until setShowOnline has given a callback.
    connect(m_showOnlineButton, &QPushButton::clicked, this, [this] {
        if (m_showOnline) {
            m_showOnline();
        }
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void FormOpInstr::setCaptions(const QString& title, const QString& showPdf, const QString& showOnline,
                              const QString& close)
{
    setWindowTitle(title);
    m_showPdfButton->setText(showPdf);
    m_showOnlineButton->setText(showOnline);
    m_closeButton->setText(close);
}

void FormOpInstr::fill(const OperatingInstructions& instructions, const QStringList& ids,
                       const QString& shopCountryPath)
{
    // Only the address is kept, so instructions must stay alive as long as the language can still
    // change.
    m_instructions = &instructions;
    m_ids = ids;
    const QStringList entries = instructions.languageEntries(ids);
    {
        // Without the blocker, clear, addItems and setCurrentIndex would each fire
        // currentIndexChanged and rebuild the rows several times, once with an empty combo.
        const QSignalBlocker blocker(m_language);
        m_language->clear();
        m_language->addItems(entries);
        m_language->setCurrentIndex(OperatingInstructions::preselectedEntry(entries, shopCountryPath));
    }
    // Called directly because the blocked signal did not build the rows.
    comboBoxLanguageChange();
}

void FormOpInstr::comboBoxLanguageChange()
{
    // The language code is taken from the displayed entry text; the combo keeps no other data per
    // item.
    fillRows(OperatingInstructions::languageCodeOf(m_language->currentText()));
}

void FormOpInstr::fillRows(const QString& languageCode)
{
    m_descriptions->clear();
    // Both lists are cleared and filled together, so row i of the list widget and m_entries[i]
    // always belong together.
    m_entries.clear();
    // Before fill there is nothing to show and the list stays empty.
    if (!m_instructions) {
        return;
    }
    for (const OperatingInstructions::Row& row : m_instructions->rows(m_ids, languageCode)) {
        m_descriptions->addItem(row.text);
        m_entries << row.entryName;
    }
    if (m_descriptions->count() > 0) {
        // Selects the first document so Show PDF works at once; a language with no documents
        // leaves no current row.
        m_descriptions->setCurrentRow(0);
    }
}

void FormOpInstr::buttonShowPdfClick()
{
    const int row = m_descriptions->currentRow();
    // A current row is not enough: its item must also be selected, so a current but deselected row
    // counts as no choice.
    if (row < 0 || !m_descriptions->currentItem() || !m_descriptions->currentItem()->isSelected()) {
        const QString text = QStringLiteral("Please select a description from the list.");
        // A message sink set by the owner replaces the message box.
        if (m_message) {
            m_message(text);
        } else {
            QMessageBox::information(this, windowTitle(), text);
        }
        return;
    }
    if (m_showPdf) {
        // value() gives an empty string instead of failing for a row beyond m_entries.
        m_showPdf(m_entries.value(row));
    }
}

} // namespace kx
