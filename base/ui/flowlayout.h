#pragma once

#include <QLayout>
#include <QList>

namespace kx {

// Lays its items out in rows like words in a line of text: when the width runs out, the next item
// starts a new row below. Right-to-left windows fill the rows from the right.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 2);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    // Not announced as height-for-width: that would spread up to the window, whose minimum
    // would then follow every narrow moment of its layout. The owner sets the minimum height
    // from rowsHeight() when it is resized instead.
    int rowsHeight(int width) const { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in rect (when apply) and returns the height they take.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
};

} // namespace kx
