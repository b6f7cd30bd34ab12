/*
 * A dialog for pasting clipboard rows into a parts list. It offers a memo, a choice of column
 * layouts (quantity first, part number first, or an optional customer-number layout), column check
 * boxes, a tab or semicolon separator and accessory options. Sample labels above the columns show
 * four example lines. rbChange recomputes the separator, enables the box row of the chosen layout
 * and fills the samples, then hands over to cbClick, which shows the matching samples and enables
 * Add. Pasting runs memoChange, which detects the columns and may switch the separator or untick
 * boxes. The caller reads options() and text() after the dialog is accepted.
 */
#include "partslist/ui/quickaddform.h"

#include "base/stringnumbers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kx {

namespace {
const QStringList kSampleQuantities{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"),
                                    QStringLiteral("2")};

// Falls back when the translated string is empty; for example, an empty text(strings::Add) gives
// "Add".
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}
} // namespace

// Every column box is wired to cbClick, so any tick at once refreshes the samples and the Add
// button.
QCheckBox* QuickAddForm::make(const char* name, const QString& text, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    connect(box, &QCheckBox::clicked, this, &QuickAddForm::cbClick);
    return box;
}

// Top alignment keeps multi-line samples in step row by row with the separator labels beside them.
QLabel* QuickAddForm::label(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The widgets must all exist before the final setSamples call, because it runs rbChange and
// cbClick, which touch m_add, m_example and m_hint.
QuickAddForm::QuickAddForm(const Strings& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QuickAddForm"));
    setWindowTitle(orDefault(text(strings::QuickAdd), "Quick add.."));
    setStyleSheet(QStringLiteral("QDialog#QuickAddForm { background: white; }"));
    // The extra 16 pixels match the 8-pixel layout margins on both sides.
    resize(677 + 16, 470 + 16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    m_hint = label("LabelHint", this);
    m_hint->setText(orDefault(text(strings::QuickAddPaste), "Please paste from clipboard here:"));
    layout->addWidget(m_hint);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("QuickAddMemo"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter catches Ctrl+A in the memo; see eventFilter.
    m_memo->installEventFilter(this);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &QuickAddForm::memoChange);
    layout->addWidget(m_memo, 1);

    auto* columns = new QGridLayout;
    m_rb1 = new QRadioButton(this);
    m_rb1->setObjectName(QStringLiteral("RB1"));
    m_rb1->setChecked(true);
    m_rb2 = new QRadioButton(this);
    m_rb2->setObjectName(QStringLiteral("RB2"));
    m_rbCustomer = new QRadioButton(this);
    m_rbCustomer->setObjectName(QStringLiteral("RB_CustPartNo"));
    // The customer radio is wired as well, so changing any of the three layouts re-enables the
    // right boxes and resets the samples.
    for (QRadioButton* rb : {m_rb1, m_rb2, m_rbCustomer}) {
        connect(rb, &QRadioButton::clicked, this, &QuickAddForm::rbChange);
    }
    m_no = make("QA_No", QString(), true, this);
    m_partNo = make("QA_PartNo", QString(), true, this);
    m_type = make("QA_Type", QString(), true, this);
    // The comment boxes start unticked and hidden, so layoutBox(3) stays false unless code ticks
    // them.
    m_comment = make("QA_Comment", QString(), false, this);
    m_comment->hide();
    m_partNo2 = make("QA_PartNo2", QString(), true, this);
    m_no2 = make("QA_No2", QString(), true, this);
    m_type2 = make("QA_Type2", QString(), true, this);
    m_comment2 = make("QA_Comment2", QString(), false, this);
    m_comment2->hide();

    m_labelNo1 = label("LabelNo1", this);
    m_labelNo2 = label("LabelNo2", this);
    m_labelPartNo1 = label("LabelPartNo1", this);
    m_labelPartNo2 = label("LabelPartNo2", this);
    m_labelType1 = label("LabelType1", this);
    m_labelType2 = label("LabelType2", this);
    m_labelType3 = label("LabelType3", this);
    QLabel* stroke = label("LabelStroke", this);
    stroke->hide();
    // The samples stand above the boxes of their column, each followed by its separator.
    const auto sampleCell = [&](std::initializer_list<QLabel*> labels, int column) {
        auto* cell = new QHBoxLayout;
        cell->setSpacing(2);
        for (QLabel* l : labels) {
            cell->addWidget(l);
        }
        cell->addStretch(1);
        columns->addLayout(cell, 0, column);
    };
    sampleCell({m_labelNo1, m_labelNo2}, 1);
    sampleCell({m_labelPartNo1, m_labelPartNo2}, 2);
    sampleCell({m_labelType1, m_labelType2, m_labelType3}, 3);
    columns->addWidget(m_rb1, 1, 0);
    columns->addWidget(m_no, 1, 1);
    columns->addWidget(m_partNo, 1, 2);
    columns->addWidget(m_type, 1, 3);
    columns->addWidget(m_comment, 1, 4);
    // Row 2 puts the part-number box in column 1 and quantity in column 2, mirroring the
    // part-number-first layout under the same sample columns.
    columns->addWidget(m_rb2, 2, 0);
    columns->addWidget(m_partNo2, 2, 1);
    columns->addWidget(m_no2, 2, 2);
    columns->addWidget(m_type2, 2, 3);
    columns->addWidget(m_comment2, 2, 4);

    // The customer-number panel spans grid columns 1..4 and stays hidden until setCustomerNumbers
    // offers it. Auto-fill lets its palette colour show.
    m_panelQc = new QWidget(this);
    m_panelQc->setObjectName(QStringLiteral("PanelQC"));
    m_panelQc->setAutoFillBackground(true);
    auto* qc = new QHBoxLayout(m_panelQc);
    qc->setContentsMargins(2, 2, 2, 2);
    m_qcNo = make("QC_No", QString(), false, m_panelQc);
    m_qcCustPartNo = make("QC_CustPartNo", QString(), true, m_panelQc);
    qc->addWidget(m_qcNo);
    qc->addWidget(m_qcCustPartNo);
    qc->addStretch(1);
    columns->addWidget(m_rbCustomer, 3, 0);
    columns->addWidget(m_panelQc, 3, 1, 1, 4);
    m_rbCustomer->hide();
    m_panelQc->hide();
    layout->addLayout(columns);

    auto* separator = new QGroupBox(orDefault(text(strings::FieldSeparator), "Separator"), this);
    separator->setObjectName(QStringLiteral("GroupBoxSeparator"));
    auto* separatorLayout = new QHBoxLayout(separator);
    m_tab = new QRadioButton(QStringLiteral("<") + orDefault(text(strings::Tab), "TAB") + u'>', separator);
    m_tab->setObjectName(QStringLiteral("RBTAB"));
    m_tab->setChecked(true);
    m_semicolon = new QRadioButton(QStringLiteral("<;>"), separator);
    m_semicolon->setObjectName(QStringLiteral("RBSemicolon"));
    connect(m_tab, &QRadioButton::clicked, this, &QuickAddForm::rbChange);
    connect(m_semicolon, &QRadioButton::clicked, this, &QuickAddForm::rbChange);
    separatorLayout->addWidget(m_tab);
    separatorLayout->addWidget(m_semicolon);
    layout->addWidget(separator);

    m_recommended = new QCheckBox(
        orDefault(text(strings::AddRecommendedAccessories), "add item with its recommended accessories") +
            u'*',
        this);
    m_recommended->setObjectName(QStringLiteral("AddRecomAcc"));
    m_all = new QCheckBox(
        orDefault(text(strings::AddAllAccessories), "add item with all its accessories") + u'*', this);
    m_all->setObjectName(QStringLiteral("AddAllAcc"));
    QLabel* accessoriesHint = label("LabelHintAddRecAcc", this);
    accessoriesHint->setText(QStringLiteral("* ") +
                             orDefault(text(strings::AccessoriesHint), "make sure to check quantities"));
    layout->addWidget(m_recommended);
    layout->addWidget(m_all);
    layout->addWidget(accessoriesHint);

    // The bottom panel has no layout; its buttons are placed by hand, and the Add button follows
    // the panel width through placeAddButton.
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("PanelBottom"));
    m_bottom->setMinimumHeight(36);
    QLabel* example = label("LabelBeispiel", m_bottom);
    example->setText(orDefault(text(strings::Example), "example"));
    example->hide();
    m_example = new QPushButton(m_bottom);
    m_example->setObjectName(QStringLiteral("ButtonExample"));
    m_example->move(0, 4);
    connect(m_example, &QPushButton::clicked, this, &QuickAddForm::exampleClick);
    m_add = new QPushButton(orDefault(text(strings::Add), "Add"), m_bottom);
    m_add->setObjectName(QStringLiteral("ButtonAdd"));
    m_add->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    // With the default texts the caption becomes "Add example".
    m_example->setText(m_add->text() + u' ' + example->text());
    m_example->adjustSize();
    m_add->adjustSize();
    layout->addWidget(m_bottom);

    // Kept for the layout of older forms; it plays no part.
    auto* pause = new QSpinBox(this);
    pause->setObjectName(QStringLiteral("SpinEditPause"));
    pause->setRange(1, 5000);
    pause->setValue(1000);
    pause->hide();

    // Placeholder samples 1..4 and A..D stand until the caller supplies real ones.
    setSamples({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
               QString());
    rbChange();
}

// Both lists are padded to four entries, so exampleClick can index 0..3 without a range error. The
// second code shows only on the fourth sample line.
void QuickAddForm::setSamples(const QStringList& partNos, const QStringList& typeCodes,
                              const QString& secondCode)
{
    m_partNos = partNos;
    m_types = typeCodes;
    m_secondCode = secondCode;
    while (m_partNos.size() < 4) {
        m_partNos << QString();
    }
    while (m_types.size() < 4) {
        m_types << QString();
    }
    m_labelType1->setText(m_types.mid(0, 4).join(u'\n'));
    // Three newlines push the second code down to the fourth sample row.
    m_labelType3->setText(QStringLiteral("\n\n\n") + m_secondCode);
    rbChange();
}

// The second-row boxes copy the first-row captions, so both layouts read the same whichever is
// active.
void QuickAddForm::setColumnCaptions(const QString& quantity, const QString& partNo, const QString& type,
                                     const QString& remarks)
{
    m_no->setText(quantity);
    m_qcNo->setText(quantity);
    m_partNo->setText(partNo);
    m_type->setText(type + QStringLiteral(" / ID"));
    m_comment->setText(remarks);
    m_comment2->setText(remarks);
    m_no2->setText(m_no->text());
    m_partNo2->setText(m_partNo->text());
    m_type2->setText(m_type->text());
}

// If the customer layout is withdrawn while it is selected, the layout falls back to quantity
// first, so options() never reports a hidden choice.
void QuickAddForm::setCustomerNumbers(bool offered, const QString& description, const QColor& colour)
{
    m_rbCustomer->setVisible(offered);
    m_panelQc->setVisible(offered);
    m_qcCustPartNo->setText(description);
    QPalette palette = m_panelQc->palette();
    palette.setColor(QPalette::Window, colour);
    m_panelQc->setPalette(palette);
    if (!offered && m_rbCustomer->isChecked()) {
        m_rb1->setChecked(true);
        rbChange();
    }
}

// Programmatic setChecked does not emit clicked, so rbChange is called here by hand.
void QuickAddForm::setSeparatorTab(bool tab)
{
    (tab ? m_tab : m_semicolon)->setChecked(true);
    rbChange();
}

void QuickAddForm::setLayoutOne(bool one)
{
    (one ? m_rb1 : m_rb2)->setChecked(true);
    rbChange();
}

bool QuickAddForm::separatorTab() const
{
    return m_tab->isChecked();
}

// True also under the customer layout, since only the part-number-first radio counts.
bool QuickAddForm::layoutOne() const
{
    return !m_rb2->isChecked();
}

// Quantity boxes are cleared in both rows. cbClick runs by hand because setChecked emits no
// clicked signal.
void QuickAddForm::presetColumns(bool partNumbers, bool codes)
{
    for (QCheckBox* box : {m_partNo, m_partNo2}) {
        box->setChecked(partNumbers);
    }
    for (QCheckBox* box : {m_type, m_type2}) {
        box->setChecked(codes);
    }
    for (QCheckBox* box : {m_no, m_no2}) {
        box->setChecked(false);
    }
    cbClick();
}

// Reads the box of the active row: 0 quantity, 1 part number, 2 code, anything else comment. Under
// the customer layout rb2 is unchecked, so row one is read.
bool QuickAddForm::layoutBox(int column) const
{
    const bool one = !m_rb2->isChecked();
    switch (column) {
    case 0:
        return (one ? m_no : m_no2)->isChecked();
    case 1:
        return (one ? m_partNo : m_partNo2)->isChecked();
    case 2:
        return (one ? m_type : m_type2)->isChecked();
    default:
        return (one ? m_comment : m_comment2)->isChecked();
    }
}

// The customer layout is tested first. The quantity, part number and code flags then come from row
// one, through layoutBox.
QuickAddOptions QuickAddForm::options() const
{
    QuickAddOptions o;
    o.layout = m_rbCustomer->isChecked() ? QuickAddLayout::CustomerNumber
               : m_rb2->isChecked()      ? QuickAddLayout::PartNoFirst
                                         : QuickAddLayout::QuantityFirst;
    o.separator = m_separator;
    o.quantity = layoutBox(0);
    o.partNo = layoutBox(1);
    o.code = layoutBox(2);
    o.customerQuantity = m_qcNo->isChecked();
    o.recommendedAccessories = m_recommended->isChecked();
    o.allAccessories = m_all->isChecked();
    return o;
}

QString QuickAddForm::text() const
{
    return m_memo->toPlainText();
}

void QuickAddForm::setText(const QString& text)
{
    m_memo->setPlainText(text);
}

// The separator caption is repeated four times beside the first two sample columns. In the code
// column it stands only on the fourth line, before the optional second code.
void QuickAddForm::rbChange()
{
    m_separator = m_semicolon->isChecked() ? QStringLiteral(";") : QStringLiteral("\t");
    const QString caption = m_semicolon->isChecked() ? m_semicolon->text() : m_tab->text();
    const QString fourTimes = QStringList{caption, caption, caption, caption}.join(u'\n');
    m_labelNo2->setText(fourTimes);
    m_labelPartNo2->setText(fourTimes);
    m_labelType2->setText(QStringLiteral("\n\n\n") + caption);
    // Under the customer layout both rows are disabled, since neither radio is checked.
    const bool one = m_rb1->isChecked();
    const bool two = m_rb2->isChecked();
    for (QCheckBox* box : {m_no, m_partNo, m_type, m_comment}) {
        box->setEnabled(one);
    }
    for (QCheckBox* box : {m_no2, m_partNo2, m_type2, m_comment2}) {
        box->setEnabled(two);
    }
    m_qcNo->setEnabled(m_rbCustomer->isChecked());
    m_qcCustPartNo->setEnabled(m_rbCustomer->isChecked());
    const QString quantities = kSampleQuantities.join(u'\n');
    const QString partNos = m_partNos.mid(0, 4).join(u'\n');
    // In the part-number-first layout the two leading sample columns swap contents, so column 1
    // shows the part numbers.
    m_labelNo1->setText(two ? partNos : quantities);
    m_labelPartNo1->setText(two ? quantities : partNos);
    cbClick();
}

// first and second are the boxes of whichever columns are displayed first and second. The
// separator after the first sample column shows only when both are ticked.
void QuickAddForm::cbClick()
{
    const bool customer = m_rbCustomer->isChecked();
    const bool two = m_rb2->isChecked();
    const bool quantity = layoutBox(0);
    const bool partNo = layoutBox(1);
    const bool code = layoutBox(2);
    const bool first = two ? partNo : quantity;
    const bool second = two ? quantity : partNo;
    m_labelNo1->setVisible(!customer && first);
    m_labelNo2->setVisible(!customer && first && second);
    m_labelPartNo1->setVisible(!customer && second);
    m_labelPartNo2->setVisible(!customer && partNo && code);
    m_labelType1->setVisible(!customer && code);
    m_labelType2->setVisible(!customer && code);
    m_labelType3->setVisible(!customer && code);
    // A quantity alone is not enough to add anything. For example, with only the quantity ticked,
    // Add is disabled and the example button hidden.
    const bool enabled = customer || code || partNo;
    m_add->setEnabled(enabled);
    m_example->setVisible(enabled);
    m_hint->setEnabled(enabled);
}

void QuickAddForm::memoChange()
{
    // Set while exampleClick writes its own sample, so the sample never re-triggers detection.
    if (m_detecting) {
        return;
    }
    const QString text = m_memo->toPlainText();
    // An empty memo (cleared for the next paste) says nothing about its columns.
    if (text.isEmpty()) {
        return;
    }
    // Detection starts from the current separator. It may report another one, which is then
    // selected before the samples are redrawn.
    const QuickAddDetection detection = detectQuickAddColumns(text, m_separator);
    if (detection.changedSeparator) {
        (detection.separator == QLatin1String(";") ? m_semicolon : m_tab)->setChecked(true);
    }
    // rbChange runs before unticking so the samples use the possibly switched separator. Its
    // cbClick is repeated below once the boxes change.
    rbChange();
    // Part numbers only leaves just the part-number boxes ticked. Codes only clears the quantity
    // and part-number boxes in both rows.
    if (detection.partNumbersOnly) {
        for (QCheckBox* box : {m_no, m_no2, m_type, m_type2, m_comment, m_comment2}) {
            box->setChecked(false);
        }
    } else if (detection.codesOnly) {
        for (QCheckBox* box : {m_no, m_no2, m_partNo, m_partNo2}) {
            box->setChecked(false);
        }
    }
    cbClick();
}

// Builds four lines from the ticked columns in layout order. For example, layout one with
// quantity, part number and code and a tab gives "1\t1\tA" on the first line.
void QuickAddForm::exampleClick()
{
    const bool two = m_rb2->isChecked();
    QStringList lines;
    for (int i = 0; i < 4; ++i) {
        QString line;
        const QString quantity = layoutBox(0) ? kSampleQuantities.at(i) + m_separator : QString();
        const QString partNo = layoutBox(1) ? m_partNos.at(i) + m_separator : QString();
        line += two ? partNo + quantity : quantity + partNo;
        if (layoutBox(2)) {
            line += m_types.at(i);
            // The second code is appended only to the fourth line, matching where the sample
            // labels display it.
            if (i == 3 && !m_secondCode.isEmpty()) {
                line += m_separator + m_secondCode;
            }
        }
        if (layoutBox(3)) {
            line += m_separator + QStringLiteral("Comment %1").arg(i + 1);
        }
        lines << line;
    }
    // The guard keeps memoChange from re-detecting the sample and unticking the columns the user
    // chose.
    m_detecting = true;
    m_memo->setPlainText(lines.join(u'\n'));
    m_detecting = false;
}

// Keeps Add right-aligned in the bottom panel with a 4-pixel margin; the example button stays at
// the left.
void QuickAddForm::placeAddButton()
{
    m_add->move(m_bottom->width() - m_add->width() - 4, 4);
}

void QuickAddForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeAddButton();
}

// Placed on show as well, since the panel has its final width only once the dialog is laid out.
void QuickAddForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeAddButton();
}

bool QuickAddForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_memo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Ctrl+A is matched; with Shift or other modifiers the key passes on. Returning
        // true consumes the event.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            m_memo->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx
