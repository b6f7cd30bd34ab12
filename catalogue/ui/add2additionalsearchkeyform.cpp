/*
 * Builds the dialog that files the focused article under a customer number or edits the key
 * selected in the key box. The constructor prefills fields from the selected key or the row, hides
 * the fields the input does not offer, and connects the buttons. After the dialog closes, key,
 * filterChecked and info read the widgets back. Visibility links the two stages: a hidden ID2
 * reads as empty, a hidden information field as nullopt, and a filter not offered has a null slot.
 * The add button starts disabled; a non-empty customer number or any filter click enables it.
 */
#include "catalogue/ui/add2additionalsearchkeyform.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx {

namespace {

QLineEdit* edit(const QString& name, const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

// A label whose click toggles its check box, as the filter labels of the dialog do.
class ToggleLabel : public QLabel
{
public:
    // The box is not owned by the label. Both are children of the dialog, so the box lives as long
    // as the label does.
    ToggleLabel(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), m_box(box) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            // click() toggles the box and emits clicked, so clicking the label also enables the
            // add button, exactly as clicking the box does.
            m_box->click();
        }
    }

private:
    QCheckBox* m_box;
};

} // namespace

Add2AdditionalSearchKeyForm::Add2AdditionalSearchKeyForm(const SearchKeyFormInput& in, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Add2AdditionalSearchKeyForm"));
    setWindowTitle(in.addCaption + u' ' + in.keyDescription);
    // Configurable or length-variable articles show the photo and symbol fields. They also show
    // every loaded information column, whether or not that column allows editing.
    const bool variant = in.configurable || in.lengthVariable;
    const AddSearchKey* key = in.selectedKey ? &*in.selectedKey : nullptr;

    auto* form = new QFormLayout;
    const auto row = [&](const QString& labelName, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(labelName);
        label->setBuddy(field);
        form->addRow(label, field);
        return label;
    };

    // When a key is selected, the key fields start from its values. Without one they start empty,
    // and the information fields fall back to the row's values.
    m_custNo = edit(QStringLiteral("EditCustomerNo"), key ? key->key : QString(), this);
    QPalette keyPalette = m_custNo->palette();
    keyPalette.setColor(QPalette::Base, in.keyRowColour);
    m_custNo->setPalette(keyPalette);
    row(QStringLiteral("LabelCustomerNo"), in.keyDescription, m_custNo);

    m_partNo = edit(QStringLiteral("EditMakerPartNo"), in.partNo, this);
    row(QStringLiteral("LabelMakerPartNo"), QStringLiteral("Norvane ") + in.column2Caption, m_partNo);

    // For configurable articles ID1 starts with the first search text, otherwise with the type
    // code. Its caption gets the length caption appended for length-variable articles.
    m_id1 = edit(QStringLiteral("EditKeyID1"), in.configurable ? in.searchText1 : in.typeCode, this);
    QString id1Caption = in.column1Caption;
    if (in.lengthVariable) {
        id1Caption = in.column1Caption + QStringLiteral(" +") + in.lengthCaption;
    } else if (in.configurable) {
        id1Caption = QStringLiteral("Norvane ID1");
    }
    row(QStringLiteral("LabelKeyID1"), id1Caption, m_id1);
    m_id2 = edit(QStringLiteral("EditKeyID2"), in.secondFieldShown ? in.searchText2 : QString(), this);
    QLabel* id2Label = row(QStringLiteral("LabelKeyID2"), QStringLiteral("ID2"), m_id2);
    id2Label->setVisible(in.secondFieldShown);
    m_id2->setVisible(in.secondFieldShown);

    m_docLink = edit(QStringLiteral("EditDocLink"), key ? key->docLink : QString(), this);
    m_test = new QPushButton(QStringLiteral("Test"), this);
    m_test->setObjectName(QStringLiteral("ButtonTest"));
    // Test is enabled at the start only when editing a key with a non-empty link. After that the
    // textChanged handler tracks only whether the link is empty, so typing a link while adding
    // also enables Test.
    m_test->setEnabled(key != nullptr && !m_docLink->text().isEmpty());
    auto* docRow = new QWidget(this);
    auto* docLayout = new QHBoxLayout(docRow);
    docLayout->setContentsMargins(0, 0, 0, 0);
    docLayout->addWidget(m_docLink, 1);
    docLayout->addWidget(m_test);
    row(QStringLiteral("LabelDocLink"), QStringLiteral("Documentation"), docRow);

    m_photo = edit(QStringLiteral("EditPhotoPath"), key ? key->photoPath : QString(), this);
    m_symbol = edit(QStringLiteral("EditSymbolPath"), key ? key->symbolPath : QString(), this);
    row(QStringLiteral("LabelPhotoPath"), QStringLiteral("Photo"), m_photo)->setVisible(variant);
    row(QStringLiteral("LabelSymbolPath"), QStringLiteral("Symbol"), m_symbol)->setVisible(variant);
    m_photo->setVisible(variant);
    m_symbol->setVisible(variant);

    // Editing a key whose addInfo2 is "blue" shows "blue" in field 2, even when the row's second
    // information differs.
    const std::array<QString, 4> keyInfo =
        key ? std::array<QString, 4>{key->addInfo1, key->addInfo2, key->addInfo3, key->addInfo4} : in.rowInfo;
    for (size_t i = 0; i < 4; ++i) {
        const SearchKeyFormInput::InfoColumn& column = in.info[i];
        m_info[i] = edit(QStringLiteral("EditAddInfo%1").arg(i + 1), keyInfo[i], this);
        // A column is shown only when its file was loaded and either the article is configurable
        // or length-variable, or the column allows editing. info() depends on this visibility.
        const bool shown = column.loaded && (variant || column.allowEdit);
        row(QStringLiteral("LabelAddInfo%1").arg(i + 1), column.caption, m_info[i])->setVisible(shown);
        m_info[i]->setVisible(shown);
    }

    auto* filters = new QVBoxLayout;
    for (size_t i = 0; i < m_filters.size(); ++i) {
        const SearchKeyFormInput::Filter& filter = in.filters[i];
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("CheckBoxFilter%1").arg(i + 1));
        box->setChecked(filter.rowInFilter);
        auto* label = new ToggleLabel(filter.caption, box, this);
        label->setObjectName(QStringLiteral("LabelFilter%1").arg(i + 1));
        label->setToolTip(filter.hint);
        if (filter.colour.isValid()) {
            label->setStyleSheet(QStringLiteral("color: %1; background: %2; padding: 1px 4px;")
                                     .arg(filter.colour.name(), filter.backColour.isValid()
                                                                    ? filter.backColour.name()
                                                                    : QStringLiteral("transparent")));
        }
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        line->addWidget(label, 1);
        filters->addLayout(line);
        // Filters not offered still get a hidden box and label in the layout. Their slot is null,
        // so filterChecked returns nullopt for them.
        const bool shown = filter.exists && filter.allowEdit;
        box->setVisible(shown);
        label->setVisible(shown);
        m_filters[i] = shown ? box : nullptr;
        // A filter click enables add even while the customer number is empty. A later fieldChanged
        // call may disable it again.
        connect(box, &QCheckBox::clicked, this, [this] { m_add->setEnabled(true); });
    }

    m_add = new QPushButton(key ? in.okCaption : in.addCaption, this);
    m_add->setObjectName(QStringLiteral("ButtonAdd"));
    // Add stays disabled until a field change or a filter click. As the default button it is
    // triggered by Enter once enabled.
    m_add->setEnabled(false);
    m_add->setDefault(true);
    auto* cancel = new QPushButton(in.cancelCaption, this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(filters);
    layout->addLayout(buttons);

    // Part number, ID1, ID2 and the documentation link are not in this list, so editing only those
    // never changes the add button.
    for (QLineEdit* field : {m_custNo, m_photo, m_symbol, m_info[0], m_info[1], m_info[2], m_info[3]}) {
        connect(field, &QLineEdit::textChanged, this, &Add2AdditionalSearchKeyForm::fieldChanged);
    }
    connect(m_docLink, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_test->setEnabled(!text.isEmpty()); });
    connect(m_test, &QPushButton::clicked, this, [this] { Q_EMIT testLinkRequested(m_docLink->text()); });
    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_custNo->setFocus();
}

void Add2AdditionalSearchKeyForm::fieldChanged()
{
    // Only the customer number decides here. Changing any listed field while it is empty disables
    // add, even if a filter click had enabled it before.
    m_add->setEnabled(!m_custNo->text().isEmpty());
}

AddSearchKey Add2AdditionalSearchKeyForm::key() const
{
    AddSearchKey k;
    k.key = m_custNo->text();
    k.partNo = m_partNo->text();
    k.id1 = m_id1->text();
    // isVisibleTo(this) is measured relative to the dialog, so it still holds after the dialog
    // itself has been hidden on close. A hidden ID2 gives an empty ID2.
    k.id2 = m_id2->isVisibleTo(this) ? m_id2->text() : QString();
    k.docLink = m_docLink->text();
    k.photoPath = m_photo->text();
    k.symbolPath = m_symbol->text();
    k.addInfo1 = m_info[0]->text();
    k.addInfo2 = m_info[1]->text();
    k.addInfo3 = m_info[2]->text();
    k.addInfo4 = m_info[3]->text();
    return k;
}

std::optional<bool> Add2AdditionalSearchKeyForm::filterChecked(int i) const
{
    // The index is 1-based: filterChecked(1) reads m_filters[0]. An index of 0 or 10, or a filter
    // that was not offered, gives nullopt.
    if (i < 1 || i > int(m_filters.size()) || !m_filters[size_t(i - 1)]) {
        return std::nullopt;
    }
    return m_filters[size_t(i - 1)]->isChecked();
}

std::optional<QString> Add2AdditionalSearchKeyForm::info(int i) const
{
    // The index is 1-based, as in filterChecked. A hidden field gives nullopt, not the text it was
    // prefilled with.
    if (i < 1 || i > 4 || !m_info[size_t(i - 1)]->isVisibleTo(this)) {
        return std::nullopt;
    }
    return m_info[size_t(i - 1)]->text();
}

} // namespace kx
