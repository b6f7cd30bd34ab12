/*
 * Implements one list view: a row-selecting tree view whose cells open an editor only through
 * editAt. editAt is reached by the middle mouse button, by pressing and releasing Ctrl alone over
 * the last mouse position, or by a call from the window's menu. The edited cell is kept in
 * m_editIndex, and commitCellEdit, cancelCellEdit and clearCellEditor reach the open editor
 * through it. A plain click commits an open edit, while the wheel and scrolling cancel it and
 * forget the mouse position. Clicks, navigation keys, double clicks and the Delete key are passed
 * on as signals for the window to act on.
 */
#include "partslist/ui/partslistview.h"

#include "partslist/partslistmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace kx {

PartsListView::PartsListView(int number, QWidget* parent) : QTreeView(parent), m_number(number)
{
    setObjectName(QStringLiteral("ListView%1").arg(number));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // With no edit triggers, Qt never opens an editor by itself; editAt calls edit() with explicit
    // triggers instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
}

PartsListModel* PartsListView::listModel() const
{
    return qobject_cast<PartsListModel*>(model());
}

// selectedRows reports only rows selected across every column, in selection order. The sort makes
// the result ascending: rows picked as 5 then 2 come back as {2, 5}.
std::vector<int> PartsListView::selectedEntries() const
{
    std::vector<int> rows;
    if (!selectionModel()) {
        return rows;
    }
    const QModelIndexList selected = selectionModel()->selectedRows();
    for (const QModelIndex& index : selected) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int PartsListView::firstSelected() const
{
    const std::vector<int> rows = selectedEntries();
    return rows.empty() ? -1 : rows.front();
}

// Rows outside the model are skipped. ClearAndSelect replaces the old selection. The current index
// is moved with NoUpdate so it does not change the selection just made, and the view scrolls only
// when exactly one row is chosen.
void PartsListView::selectEntries(const std::vector<int>& rows)
{
    QItemSelection selection;
    for (int row : rows) {
        if (row >= 0 && row < model()->rowCount()) {
            selection.select(model()->index(row, 0), model()->index(row, model()->columnCount() - 1));
        }
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty() && rows.front() >= 0 && rows.front() < model()->rowCount()) {
        selectionModel()->setCurrentIndex(model()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
        if (rows.size() == 1) {
            scrollTo(model()->index(rows.front(), 0));
        }
    }
}

void PartsListView::autoFitColumns()
{
    const int columns = model()->columnCount();
    // The loop stops before the last column, which keeps its width.
    for (int column = 0; column < columns - 1; ++column) {
        setColumnWidth(column, qMax(sizeHintForColumn(column), header()->sectionSizeHint(column)));
    }
}

QWidget* PartsListView::cellEditor() const
{
    return m_editIndex.isValid() ? indexWidget(m_editIndex) : nullptr;
}

// Any open edit is committed first, so at most one editor is open. If edit() refuses the cell,
// m_editIndex is reset so that isEditingCell stays false.
bool PartsListView::editAt(const QPoint& viewportPos)
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid()) {
        return false;
    }
    commitCellEdit();
    m_editIndex = index;
    setCurrentIndex(index);
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr)) {
        m_editIndex = QPersistentModelIndex();
        return false;
    }
    return true;
}

void PartsListView::commitCellEdit()
{
    if (QWidget* editor = cellEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PartsListView::cancelCellEdit()
{
    if (QWidget* editor = cellEditor()) {
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

void PartsListView::clearCellEditor()
{
    if (auto* line = qobject_cast<QLineEdit*>(cellEditor())) {
        line->clear();
    }
}

void PartsListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // m_editIndex is cleared however the editor closes, including when Qt closes it on its own.
    QTreeView::closeEditor(editor, hint);
    m_editIndex = QPersistentModelIndex();
}

void PartsListView::mousePressEvent(QMouseEvent* event)
{
    // A click between Ctrl's press and release cancels the Ctrl-alone edit, so Ctrl+click still
    // extends the selection.
    m_ctrlAlone = false;
    m_lastMouse = event->position().toPoint();
    // The middle button edits the cell under it without passing the press on, so the selection
    // stays as it was.
    if (event->button() == Qt::MiddleButton) {
        editAt(m_lastMouse);
        return;
    }
    commitCellEdit();
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        Q_EMIT entriesClicked();
    }
}

void PartsListView::mouseMoveEvent(QMouseEvent* event)
{
    m_lastMouse = event->position().toPoint();
    QTreeView::mouseMoveEvent(event);
}

void PartsListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        Q_EMIT entryDoubleClicked(index.column());
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

// m_ctrlAlone is true only when the pressed key is Ctrl itself, so any other key pressed before
// Ctrl is released clears it. A plain Delete goes to the window instead of Qt.
void PartsListView::keyPressEvent(QKeyEvent* event)
{
    m_ctrlAlone = event->key() == Qt::Key_Control;
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        Q_EMIT deleteKeyPressed();
        return;
    }
    QTreeView::keyPressEvent(event);
    // Navigation keys and Select All change the selection after the base handling, so the window
    // is told just as for a click.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Home ||
        event->key() == Qt::Key_End || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown ||
        event->matches(QKeySequence::SelectAll)) {
        Q_EMIT entriesClicked();
    }
}

void PartsListView::keyReleaseEvent(QKeyEvent* event)
{
    // x < 0 marks a position forgotten after wheel or scroll, so Ctrl alone does nothing until the
    // mouse moves over the list again.
    if (event->key() == Qt::Key_Control && m_ctrlAlone && m_lastMouse.x() >= 0) {
        m_ctrlAlone = false;
        editAt(m_lastMouse);
        return;
    }
    QTreeView::keyReleaseEvent(event);
}

void PartsListView::wheelEvent(QWheelEvent* event)
{
    // Wheel turns cancel rather than commit the edit, and forget the mouse position for the same
    // reason as scrolling.
    cancelCellEdit();
    m_lastMouse = QPoint(-1, -1);
    QTreeView::wheelEvent(event);
}

void PartsListView::scrollContentsBy(int dx, int dy)
{
    // The edit box would be left over a cell it no longer belongs to.
    cancelCellEdit();
    m_lastMouse = QPoint(-1, -1);
    QTreeView::scrollContentsBy(dx, dy);
}

} // namespace kx
