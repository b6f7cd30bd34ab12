#include "search/ui/searchbar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace kx {

namespace {
QLineEdit* makeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setClearButtonEnabled(true);
    QFont font = edit->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    edit->setFont(font);
    return edit;
}
} // namespace

SearchBar::SearchBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelTop"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);

    m_label = new QLabel(QStringLiteral("Search"), this);
    m_label->setObjectName(QStringLiteral("LabelSearchFor"));
    m_editId1 = makeEdit(QStringLiteral("EditID1"), this);
    m_editId1->setPlaceholderText(QStringLiteral("Part no., type code or identification code"));
    m_editId2 = makeEdit(QStringLiteral("EditID2"), this);
    m_editX = makeEdit(QStringLiteral("Edit_X"), this);
    m_editX->setPlaceholderText(QStringLiteral("Length"));
    m_editX->setMaximumWidth(90);
    m_editX->hide();
    m_lengthRange = new QLabel(this);
    m_lengthRange->setObjectName(QStringLiteral("LabelX2"));
    m_lengthRange->hide();
    // The range belongs to the length field: it shows and hides with it, whoever toggles it.
    m_editX->installEventFilter(this);
    m_quantity = new QSpinBox(this);
    m_quantity->setObjectName(QStringLiteral("EditNo"));
    m_quantity->setRange(1, 999999);
    m_quantity->setToolTip(QStringLiteral("Quantity"));
    m_custNo = new QComboBox(this);
    m_custNo->setObjectName(QStringLiteral("CustNoCB"));
    m_custNo->setMinimumWidth(160);
    m_custNo->hide();

    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_editId1, 0, 1);
    auto* length = new QHBoxLayout;
    length->setSpacing(3);
    length->addWidget(m_editX);
    length->addWidget(m_lengthRange);
    layout->addLayout(length, 0, 2);
    layout->addWidget(m_quantity, 0, 3);
    layout->addWidget(m_custNo, 0, 4);
    layout->addWidget(m_editId2, 1, 1);
    layout->setColumnStretch(1, 1);
    m_editId2->hide();
}

void SearchBar::setSecondLineVisible(bool visible)
{
    m_editId2->setVisible(visible);
}

bool SearchBar::secondLineVisible() const
{
    return !m_editId2->isHidden();
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editX && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        m_lengthRange->setVisible(event->type() == QEvent::ShowToParent && !m_lengthRange->text().isEmpty());
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBar::clearFields()
{
    m_editId1->clear();
    m_editId2->clear();
    m_editX->clear();
}

void SearchBar::showTypeText(const QString& typeText)
{
    clearFields();
    const qsizetype bar = typeText.indexOf(QLatin1String(" | "));
    if (bar < 0) {
        m_editId1->setText(typeText);
    } else {
        m_editId1->setText(typeText.left(bar));
        m_editId2->setText(typeText.mid(bar + 3));
    }
}

} // namespace kx
