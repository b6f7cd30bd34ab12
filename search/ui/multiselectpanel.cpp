/*
 * Builds a panel with a bold count label, a text-only toolbar of five multi-row commands and a
 * read-only list of summary lines. showSummary then refills all three from one
 * MultiSelectionSummary. The actions are created once and kept, so callers connect to them through
 * the accessors, and each summary changes only their enabled state.
 */
#include "search/ui/multiselectpanel.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace kx {

MultiSelectPanel::MultiSelectPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelMultiSelect"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LabelMultiSelect"));
    QFont font = m_label->font();
    font.setBold(true);
    m_label->setFont(font);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBarMulitSelect"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds a text-only action to the toolbar and gives it an object name, so each command can be
    // found by name.
    const auto action = [this](const QString& name, const QString& text) {
        QAction* a = m_toolBar->addAction(text);
        a->setObjectName(name);
        return a;
    };
    m_addToBasket = action(QStringLiteral("BtnAdd2BasketMulti"), QStringLiteral("Add to Online Basket"));
    m_addToDrawing = action(QStringLiteral("ButtonAdd2SchemixMulti"), QStringLiteral("Schemix"));
    m_cadBasket = action(QStringLiteral("BtnCADMulti"), QStringLiteral("CAD"));
    m_compare = action(QStringLiteral("BtnCompareMulti"), QStringLiteral("Compare products"));
    m_cadCompare = action(QStringLiteral("BtnCADCompare"), QStringLiteral("CAD compare"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBoxMultiSelect"));
    // The list only displays lines; a monospace font gives every character the same width, so text
    // aligns from line to line.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFont(QFont(QStringLiteral("monospace")));
    layout->addWidget(m_label);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_list, 1);
}

void MultiSelectPanel::showSummary(const MultiSelectionSummary& summary, const QString& selectedWord)
{
    // The label is the count followed by the caller's word, so 3 and "selected" read "3 selected".
    // The list is cleared first so no lines from the previous summary remain.
    m_label->setText(QString::number(summary.count) + u' ' + selectedWord);
    m_list->clear();
    m_list->addItems(summary.lines);
    m_addToBasket->setEnabled(summary.addToBasketEnabled);
    m_addToDrawing->setEnabled(summary.addToDrawingEnabled);
    m_cadBasket->setEnabled(summary.cadBasketEnabled);
    m_compare->setEnabled(summary.compareEnabled);
    m_cadCompare->setEnabled(summary.cadCompareEnabled);
}

} // namespace kx
