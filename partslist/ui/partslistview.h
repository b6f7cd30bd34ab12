#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>
#include <vector>

namespace kx {

class PartsListModel;

// One of the ten lists: a report view whose cells are edited in place on demand (middle mouse
// button, the Ctrl key alone, or the menu), never by plain clicks or typing.
class PartsListView : public QTreeView
{
    Q_OBJECT
public:
    PartsListView(int number, QWidget* parent = nullptr);

    int number() const { return m_number; }
    PartsListModel* listModel() const;

    std::vector<int> selectedEntries() const; // ascending
    int firstSelected() const;                // -1: none
    void selectEntries(const std::vector<int>& rows);

    // In-place editing of the cell under a viewport point; false outside an entry.
    bool editAt(const QPoint& viewportPos);
    bool isEditingCell() const { return m_editIndex.isValid() && state() == EditingState; }
    void commitCellEdit();
    void cancelCellEdit();
    void clearCellEditor();
    QPoint lastMousePosition() const { return m_lastMouse; }
    // Every column but the running number: as wide as its contents or its caption.
    void autoFitColumns();

Q_SIGNALS:
    void entriesClicked();
    void entryDoubleClicked(int column);
    void deleteKeyPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QWidget* cellEditor() const;

    int m_number;
    QPersistentModelIndex m_editIndex;
    QPoint m_lastMouse{-1, -1};
    // The Ctrl key starts an edit only when it is released without another key or a click in
    // between, so that Ctrl+click and the short-cuts keep working.
    bool m_ctrlAlone = false;
};

} // namespace kx
