/*
 * Draws the language box's entries as plain black text on white rows of fixed height. When the
 * mouse enters the box, it also widens the drop-down list so the longest entry fits. The width
 * rule is a static function, so the hover handler only measures the texts and applies the result.
 */
#include "app/ui/languagebox.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QPainter>

namespace kx {

void LanguageItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    painter->setPen(Qt::black);
    QFont font = option.font;
    font.setBold(false);
    font.setItalic(false);
    painter->setFont(font);
    // The text starts TextIndent pixels in from the row's left edge; only the item's display text
    // is painted.
    const QRect text = option.rect.adjusted(TextIndent, 0, 0, 0);
    painter->drawText(text, int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextSingleLine, index.data().toString());
    painter->restore();
}

QSize LanguageItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(ItemHeight);
    return size;
}

LanguageBox::LanguageBox(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("LanguageCB"));
    setMaxVisibleItems(40);
    setItemDelegate(new LanguageItemDelegate(this));
}

int LanguageBox::dropDownWidth(const QList<int>& textWidths, int boxWidth)
{
    int w = 0;
    for (const int width : textWidths) {
        // Example: with widths 100 then 106, w becomes 113; then 106 + 8 = 114 exceeds 113, so w
        // becomes 119, and a 110-pixel box drops down 174 wide.
        if (w < width + 8) {
            w = width + 13;
        }
    }
    return boxWidth < w ? w + 55 : 0;
}

void LanguageBox::enterEvent(QEnterEvent* event)
{
    QList<int> widths;
    widths.reserve(count());
    const QFontMetrics metrics(view()->font());
    for (int i = 0; i < count(); ++i) {
        widths << metrics.horizontalAdvance(itemText(i));
    }
    const int width = dropDownWidth(widths, this->width());
    // A result of 0 means the box is wide enough; the view's earlier minimum width then stays as
    // it was.
    if (width > 0) {
        view()->setMinimumWidth(width);
    }
    QComboBox::enterEvent(event);
}

} // namespace kx
