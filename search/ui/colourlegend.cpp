/*
 * A framed panel that stacks one coloured label per entry, which its owner clears and refills; it
 * stays hidden until showAt places it over its parent widget.
 */
#include "search/ui/colourlegend.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kx {

ColourLegend::ColourLegend(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelHintColorCodes"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(8, 8, 8, 8);
    m_layout->setSpacing(2);
    hide();
}

void ColourLegend::clear()
{
    // Deletes the labels as well as their layout items, so a refill starts from an empty panel.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void ColourLegend::addEntry(const QString& objectName, const QString& text, const QColor& background,
                            const QColor& marker)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setAutoFillBackground(true);
    label->setMinimumHeight(19);
    // The marker colour appears as a 6-pixel bar on the left edge of the background.
    label->setStyleSheet(QStringLiteral("background: %1; border-left: 6px solid %2; padding-left: 4px;")
                             .arg(background.name(), marker.name()));
    m_layout->addWidget(label);
}

void ColourLegend::showAt(const QWidget* area, int globalY)
{
    // Sized first, because the vertical centring uses the height of the current entries.
    adjustSize();
    const QPoint local = parentWidget()->mapFromGlobal(QPoint(0, globalY));
    const QPoint areaLeft = area->mapTo(parentWidget(), QPoint(0, 0));
    // Clamped at 0 so that a point near the top does not push the legend above its parent.
    move(areaLeft.x(), qMax(0, local.y() - height() / 2));
    raise();
    show();
}

} // namespace kx
