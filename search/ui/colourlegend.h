#pragma once

#include <QColor>
#include <QFrame>

class QVBoxLayout;

namespace kx {

// The colour key of the product list, shown beside the list when the marker column is
// clicked: one coloured line per kind of row that the list can hold right now.
class ColourLegend : public QFrame
{
    Q_OBJECT
public:
    explicit ColourLegend(QWidget* parent = nullptr);

    void clear();
    void addEntry(const QString& objectName, const QString& text, const QColor& background,
                  const QColor& marker);
    // Places the legend at the left edge of area, vertically centred on globalY.
    void showAt(const QWidget* area, int globalY);

private:
    QVBoxLayout* m_layout = nullptr;
};

} // namespace kx
