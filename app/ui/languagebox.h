#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

namespace kx {

// The items of the language box: drawn by us, so that the native names of all entries show in the
// box's own font on a plain white row of fixed height.
class LanguageItemDelegate : public QStyledItemDelegate
{
public:
    static constexpr int ItemHeight = 22;
    static constexpr int TextIndent = 3;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// LanguageCB: the interface-language box of the main window.
class LanguageBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LanguageBox(QWidget* parent = nullptr);

    // The drop-down width that fits the widest item: a running width w starts at 0 and becomes
    // text width + 13 whenever it is below text width + 8; a box narrower than w drops down
    // w + 55 pixels wide. 0 when the box is wide enough.
    static int dropDownWidth(const QList<int>& textWidths, int boxWidth);

protected:
    void enterEvent(QEnterEvent* event) override;
};

} // namespace kx
