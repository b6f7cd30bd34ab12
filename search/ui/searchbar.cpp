/*
 * Builds the search bar's widgets and places them in one grid. Row 0 holds the label, EditID1, the
 * length field with its range label, the quantity, the customer key box, the documentation and add
 * buttons and any trailing widgets, and row 1 holds EditID2 under EditID1. Most optional widgets
 * start hidden and are shown by other code through the accessors. The bar filters events of its
 * own line edits, to select a whole code on double click and to tie the range label's visibility
 * to the length field.
 */
#include "search/ui/searchbar.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>

namespace kx {

namespace {
QLineEdit* makeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setClearButtonEnabled(true);
    QFont font = edit->font();
    // Each search edit gets a font 1.25 times the default point size, e.g. 10 pt becomes 12.5 pt.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    edit->setFont(font);
    return edit;
}

// The line edit shows actions as icons only: a magnifier, drawn, since not every system has a
// font with the "🔎" glyph.
QIcon searchButtonIcon(const QColor& colour)
{
    // Drawn at 32 by 32 pixels on a transparent background; QIcon scales it to the size the action
    // is shown at.
    const int size = 32;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 3.5 pixel pen with round caps; the ring spans 4 to 21 on both axes and the handle runs
    // from 19,19 to 28,28.
    painter.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QRectF(4, 4, 17, 17));
    painter.drawLine(QPointF(19, 19), QPointF(28, 28));
    return QIcon(pixmap);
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
    const auto addSearchButton = [this](QLineEdit* edit, const QString& name) {
        // Both edits get an action that emits the same searchButtonClicked, so a receiver cannot
        // tell which one was clicked.
        QAction* button = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        button->setObjectName(name);
        button->setText(QStringLiteral("🔎"));
        // The icon takes the edit's text colour, so it follows the palette.
        button->setIcon(searchButtonIcon(edit->palette().color(QPalette::Text)));
        connect(button, &QAction::triggered, this, &SearchBar::searchButtonClicked);
        // A double click selects the whole code, not one word of it.
        edit->installEventFilter(this);
        return button;
    };
    m_searchButton1 = addSearchButton(m_editId1, QStringLiteral("EditID1SearchButton"));
    m_searchButton2 = addSearchButton(m_editId2, QStringLiteral("EditID2SearchButton"));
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
    // Quantities run from 1 to 999999, so zero cannot be entered.
    m_quantity->setRange(1, 999999);
    m_quantity->setToolTip(QStringLiteral("Quantity"));
    m_custNo = new QComboBox(this);
    m_custNo->setObjectName(QStringLiteral("CustNoCB"));
    m_custNo->setMinimumWidth(160);
    m_custNo->hide();
    m_keyDocumentation = new QToolButton(this);
    m_keyDocumentation->setObjectName(QStringLiteral("BtnAdditionalSearchDocumentation"));
    m_keyDocumentation->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_keyDocumentation->hide();
    m_addToKeys = new QToolButton(this);
    m_addToKeys->setObjectName(QStringLiteral("BtnAddToAddSearchKey"));
    m_addToKeys->setText(QStringLiteral("+"));
    m_addToKeys->hide();

    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_editId1, 0, 1);
    auto* length = new QHBoxLayout;
    length->setSpacing(3);
    length->addWidget(m_editX);
    length->addWidget(m_lengthRange);
    layout->addLayout(length, 0, 2);
    layout->addWidget(m_quantity, 0, 3);
    layout->addWidget(m_custNo, 0, 4);
    layout->addWidget(m_keyDocumentation, 0, 5);
    layout->addWidget(m_addToKeys, 0, 6);
    layout->addWidget(m_editId2, 1, 1);
    // Only column 1 stretches, so the ID edits take all spare width and the other widgets keep
    // their size hints.
    layout->setColumnStretch(1, 1);
    // Hidden after placement; setSecondLineVisible only toggles it, and its grid cell stays
    // assigned.
    m_editId2->hide();
}

void SearchBar::addTrailingWidget(QWidget* widget)
{
    // The constructor always installs a QGridLayout, so the cast holds.
    auto* grid = static_cast<QGridLayout*>(layout());
    // columnCount is one past the highest used column, so each call appends: the first trailing
    // widget lands in column 7, after m_addToKeys.
    grid->addWidget(widget, 0, grid->columnCount());
}

void SearchBar::setSecondLineVisible(bool visible)
{
    m_editId2->setVisible(visible);
}

bool SearchBar::secondLineVisible() const
{
    // isHidden reports the explicit state, so the answer holds even while the bar itself is not
    // shown, unlike isVisible.
    return !m_editId2->isHidden();
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_editId1 || watched == m_editId2) && event->type() == QEvent::MouseButtonDblClick) {
        // Returning true swallows the double click, so QLineEdit's own word selection never runs.
        static_cast<QLineEdit*>(watched)->selectAll();
        return true;
    }
    if (watched == m_editX &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // Shown only when EditX is shown and the label has text, so an empty range text keeps it
        // hidden; the event is then passed on.
        m_lengthRange->setVisible(event->type() == QEvent::ShowToParent && !m_lengthRange->text().isEmpty());
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBar::clearFields()
{
    m_editId1->clear();
    m_editId2->clear();
    // Also clears the length field, which showTypeText relies on.
    m_editX->clear();
}

void SearchBar::showTypeText(const QString& typeText)
{
    clearFields();
    // Only the first " | " splits; e.g. "A | B | C" puts "A" into ID1 and "B | C" into ID2,
    // mid(bar + 3) skipping the three separator characters.
    const qsizetype bar = typeText.indexOf(QLatin1String(" | "));
    if (bar < 0) {
        // Without a separator, ID2 stays empty from clearFields and its visibility is not changed.
        m_editId1->setText(typeText);
    } else {
        m_editId1->setText(typeText.left(bar));
        m_editId2->setText(typeText.mid(bar + 3));
    }
}

} // namespace kx
