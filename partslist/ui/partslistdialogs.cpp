/*
 * Builds the two parts-list dialogs: one that asks which of the ten lists to empty and whether to
 * reset their names, and the editor for a single entry. The editor is driven from outside. load
 * fills its line edits from an entry and store writes them back. Its signals (previous, next,
 * fetch by part number or type, configure again) hand stepping and lookups to whoever connects
 * them, and that receiver can answer through takeConfigured or clearArticleFields. field maps list
 * columns to line edits for both focusColumn and focusedColumn.
 */
#include "partslist/ui/partslistdialogs.h"

#include "base/stringnumbers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx {

// Builds one check box per list, ten in all, captioned from captions by position; a missing
// caption leaves its box without text. Only the box of currentNumber starts ticked: with 3 only
// CBPartslist3 is ticked, and a number outside 1..10 ticks none.
PartsListDeleteAllDialog::PartsListDeleteAllDialog(const QStringList& captions, int currentNumber,
                                                   const Strings& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PartsListFormDeleteAllItems"));
    setWindowTitle(text(strings::DeleteAll));
    auto* layout = new QVBoxLayout(this);
    for (int n = 1; n <= 10; ++n) {
        auto* box = new QCheckBox(captions.value(n - 1), this);
        box->setObjectName(QStringLiteral("CBPartslist%1").arg(n));
        box->setChecked(n == currentNumber);
        layout->addWidget(box);
        m_lists[size_t(n - 1)] = box;
    }
    m_selectAll = new QCheckBox(text(strings::SelectAll), this);
    m_selectAll->setObjectName(QStringLiteral("CheckBoxSelectAll"));
    // Select all drives every list box both ways, so unticking it also clears boxes ticked by
    // hand, the current list's included.
    connect(m_selectAll, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* box : m_lists) {
            box->setChecked(on);
        }
    });
    m_reset = new QCheckBox(text(strings::ResetListNames), this);
    m_reset->setObjectName(QStringLiteral("CheckBoxResetSelectedNames"));
    layout->addSpacing(6);
    layout->addWidget(m_selectAll);
    layout->addWidget(m_reset);
    auto* buttons = new QDialogButtonBox(this);
    // An empty program string for OK or Cancel falls back to the English caption, so neither
    // button is ever blank.
    QPushButton* ok = buttons->addButton(
        text(strings::Ok).isEmpty() ? QStringLiteral("OK") : text(strings::Ok), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    QPushButton* cancel =
        buttons->addButton(text(strings::Cancel).isEmpty() ? QStringLiteral("Cancel") : text(strings::Cancel),
                           QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Index i stands for list i + 1, in the order the boxes were built.
std::array<bool, 10> PartsListDeleteAllDialog::ticked() const
{
    std::array<bool, 10> result{};
    for (size_t i = 0; i < m_lists.size(); ++i) {
        result[i] = m_lists[i]->isChecked();
    }
    return result;
}

bool PartsListDeleteAllDialog::resetNames() const
{
    return m_reset->isChecked();
}

// Every line edit gets this dialog as its event filter, so eventFilter sees Enter before the edit
// or any default button does.
PartsListEditDialog::PartsListEditDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PartsListEditForm"));
    const auto makeField = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->installEventFilter(this);
        return edit;
    };
    m_quantity = makeField("EditTableLineNo");
    m_partNo = makeField("EditTableLinePTN");
    m_type = makeField("EditTableLineTYP");
    m_designation = makeField("EditTableLineDES");
    m_id1 = makeField("EditTableLineID1");
    m_id2 = makeField("EditTableLineID2");
    m_remarks = makeField("EditRemarks");

    m_fetchPartNo = new QPushButton(QStringLiteral("⟳"), this);
    m_fetchPartNo->setObjectName(QStringLiteral("BtnGetDataForPartNo"));
    m_fetchType = new QPushButton(QStringLiteral("⟳"), this);
    m_fetchType->setObjectName(QStringLiteral("BtnGetDataForType"));
    m_configureAgain = new QPushButton(QStringLiteral("Configure"), this);
    m_configureAgain->setObjectName(QStringLiteral("BtnConfigureAgain"));
    m_configureAgain->setVisible(false);
    // textEdited fires only on the user's typing, not on setText, so a fetch button becomes usable
    // only once its field is changed by hand; load disables both again.
    connect(m_partNo, &QLineEdit::textEdited, this, [this] { m_fetchPartNo->setEnabled(true); });
    connect(m_type, &QLineEdit::textEdited, this, [this] { m_fetchType->setEnabled(true); });
    // The dialog does no lookup itself; it only passes on the field's text as it stands at the
    // click.
    connect(m_fetchPartNo, &QPushButton::clicked, this,
            [this] { Q_EMIT fetchByPartNoRequested(m_partNo->text()); });
    connect(m_fetchType, &QPushButton::clicked, this,
            [this] { Q_EMIT fetchByTypeRequested(m_type->text()); });
    connect(m_configureAgain, &QPushButton::clicked, this, &PartsListEditDialog::configureAgainRequested);

    auto* form = new QFormLayout;
    const auto withButton = [this](QLineEdit* edit, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };
    form->addRow(QStringLiteral("no."), m_quantity);
    form->addRow(QStringLiteral("PartNo"), withButton(m_partNo, m_fetchPartNo));
    form->addRow(QStringLiteral("Type"), withButton(m_type, m_fetchType));
    form->addRow(QStringLiteral("Designation"), m_designation);
    form->addRow(QStringLiteral("ID1"), m_id1);
    form->addRow(QStringLiteral("ID2"), m_id2);
    form->addRow(QStringLiteral("Remarks"), m_remarks);

    auto* left = new QPushButton(QStringLiteral("<"), this);
    left->setObjectName(QStringLiteral("ButtonLeft"));
    auto* right = new QPushButton(QStringLiteral(">"), this);
    right->setObjectName(QStringLiteral("ButtonEditNextItem"));
    // Auto-default is off on the step buttons and on OK, so none of them takes over Enter merely
    // by holding focus.
    left->setAutoDefault(false);
    right->setAutoDefault(false);
    connect(left, &QPushButton::clicked, this, &PartsListEditDialog::previousRequested);
    connect(right, &QPushButton::clicked, this, &PartsListEditDialog::nextRequested);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(left);
    bottom->addWidget(right);
    bottom->addWidget(m_configureAgain);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(bottom);
    resize(532, 211);
}

// Maps a list column to its line edit: 0 quantity, 2 type, 3 designation, 4 ID1, 5 ID2, 7 remarks;
// column 1 and every other number, 6 or -1 included, fall to the part number.
QLineEdit* PartsListEditDialog::field(int column) const
{
    switch (column) {
    case 0:
        return m_quantity;
    case 2:
        return m_type;
    case 3:
        return m_designation;
    case 4:
        return m_id1;
    case 5:
        return m_id2;
    case 7:
        return m_remarks;
    default:
        return m_partNo;
    }
}

// withNumber puts the one-based position before the title: index 4 gives "#5# " followed by part
// number, type code and designation joined by spaces. Both fetch buttons end disabled because the
// fields now match the entry.
void PartsListEditDialog::load(const PartsListEntry& entry, int index, bool withNumber)
{
    m_quantity->setText(entry.quantity);
    m_partNo->setText(entry.at(sub::PartNo));
    m_type->setText(entry.at(sub::TypeCode));
    m_designation->setText(entry.at(sub::Designation));
    m_id1->setText(entry.at(sub::Id1));
    m_id2->setText(entry.at(sub::Id2));
    m_remarks->setText(entry.at(sub::Remarks));
    m_fetchPartNo->setEnabled(false);
    m_fetchType->setEnabled(false);
    const QString title =
        entry.at(sub::PartNo) + u' ' + entry.at(sub::TypeCode) + u' ' + entry.at(sub::Designation);
    setWindowTitle(withNumber ? QStringLiteral("#%1# ").arg(index + 1) + title : title);
}

// Parts of entry that have no field here keep their values.
void PartsListEditDialog::store(PartsListEntry& entry) const
{
    entry.quantity = m_quantity->text();
    entry.at(sub::PartNo) = m_partNo->text();
    entry.at(sub::TypeCode) = m_type->text();
    entry.at(sub::Designation) = m_designation->text();
    entry.at(sub::Id1) = m_id1->text();
    entry.at(sub::Id2) = m_id2->text();
    entry.at(sub::Remarks) = m_remarks->text();
}

// Remembers the column so focusedColumn can still report it after focus has left every field; the
// text is selected so typing replaces it.
void PartsListEditDialog::focusColumn(int column)
{
    m_lastColumn = column;
    QLineEdit* edit = field(column);
    edit->setFocus();
    edit->selectAll();
}

// The part-number edit is checked last and counts as column 1. With no field focused, the last
// column given to focusColumn is returned, or 1 before any call.
int PartsListEditDialog::focusedColumn() const
{
    for (int column : {0, 2, 3, 4, 5, 7}) {
        if (field(column)->hasFocus()) {
            return column;
        }
    }
    return m_partNo->hasFocus() ? 1 : m_lastColumn;
}

// Quantity and remarks keep their text; only the article's identifying fields are emptied.
void PartsListEditDialog::clearArticleFields()
{
    for (QLineEdit* edit : {m_partNo, m_type, m_designation, m_id1, m_id2}) {
        edit->clear();
    }
}

void PartsListEditDialog::setConfigureAgainVisible(bool visible)
{
    m_configureAgain->setVisible(visible);
}

// Designation, quantity and remarks are left as they are.
void PartsListEditDialog::takeConfigured(const QString& id1, const QString& id2, const QString& partNo,
                                         const QString& typeCode)
{
    m_id1->setText(id1);
    m_id2->setText(id2);
    m_partNo->setText(partNo);
    m_type->setText(typeCode);
}

// Only a Return or Enter key press on a widget is consumed. Focus moves to the next widget in the
// focus chain, which after the last line edit can be a button. Every other event goes on to
// QDialog.
bool PartsListEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves on to the next field rather than closing the dialog.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                widget->nextInFocusChain()->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx
