/*
 * An editable combo box that takes a list of customer lines, keeps the typed text across a refill
 * and sizes itself to the longest line.
 */
#include "search/ui/customernumberbox.h"

#include <QApplication>
#include <QStyle>

namespace kx {

CustomerNumberBox::CustomerNumberBox(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("CBCustNo"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void CustomerNumberBox::setCustomers(const QStringList& lines)
{
    // Saved before clear, so refilling the items keeps what the user typed.
    const QString text = currentText();
    clear();
    addItems(lines);
    setEditText(text);
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& line : lines) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    int width = widest + 24;
    if (count() > maxVisibleItems()) {
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    // Never narrower than 60 pixels, even for an empty list.
    setFixedWidth(qMax(width, 60));
}

} // namespace kx
