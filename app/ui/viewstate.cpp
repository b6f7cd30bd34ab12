/*
 * Reads and writes the main window's layout through the SettingsStore, one settings key per value.
 * The object holds nothing but the store, so each restore and save pair is linked only through its
 * shared key. Restores clamp or replace stored values that would give an unusable view. Saves skip
 * values that would overwrite a good setting with a meaningless one: a zero height, a hidden tree
 * or an empty part number.
 */
#include "app/ui/viewstate.h"

#include "base/settings.h"
#include "base/settingsstore.h"
#include "catalogue/builddata.h"

#include <QHeaderView>
#include <QWidget>

namespace kx {

void ViewState::restoreColumnWidths(QHeaderView* header) const
{
    // Only columns 0 to 4 are sized here. A stored width below 4 is raised to 4, so a stored 0
    // gives a 4-pixel column and a stored 120 stays 120.
    for (int column = 0; column < 5; ++column) {
        const int width = m_settings.read(settings::colWidth(column));
        header->resizeSection(column, qMax(width, 4));
    }
}

void ViewState::restoreInformationColumnWidth(QHeaderView* header, int column) const
{
    header->resizeSection(column, qMax(4, m_settings.read(settings::colWidth(column))));
}

void ViewState::restoreColumnOrder(QHeaderView* header) const
{
    const int count = header->count();
    // With 14 or fewer sections there is no column 14, so the order is left untouched.
    if (count <= 14) {
        return;
    }
    header->moveSection(header->visualIndex(14), 1);
    // Stored positions are applied one column at a time in logical order, so a later move can
    // shift a column placed earlier. A position below 0 or at least count, for example -1, is
    // skipped.
    for (int column = 0; column < count; ++column) {
        const int position = m_settings.read(settings::colPos(column));
        if (position >= 0 && position < count) {
            header->moveSection(header->visualIndex(column), position);
        }
    }
}

void ViewState::saveColumns(const QHeaderView* header)
{
    for (int column = 0; column < header->count(); ++column) {
        // Widths are kept only for columns 0 to 13, but positions are kept for every column.
        if (column <= 13) {
            m_settings.write(settings::colWidth(column), header->sectionSize(column));
        }
        m_settings.write(settings::colPos(column), header->visualIndex(column));
    }
}

void ViewState::restoreWindow(QWidget* window) const
{
    const int width = m_settings.read(settings::WindowWidth);
    const int height = m_settings.read(settings::WindowHeight);
    // A missing or tiny stored size still gives at least 320 by 240. The position is applied
    // unchecked.
    window->resize(qMax(width, 320), qMax(height, 240));
    const int left = m_settings.read(settings::WindowPositionLeft);
    const int top = m_settings.read(settings::WindowPositionTop);
    window->move(left, top);
}

void ViewState::saveWindow(const QWidget* window)
{
    // The size comes from the normal geometry when it is valid, so a maximized window keeps its
    // restored size. The position is always taken from pos().
    const QRect geometry = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    m_settings.write(settings::WindowPositionLeft, window->pos().x());
    m_settings.write(settings::WindowPositionTop, window->pos().y());
    m_settings.write(settings::WindowWidth, geometry.width());
    m_settings.write(settings::WindowHeight, geometry.height());
}

} // namespace kx

namespace kx {

int ViewState::treeWidth() const
{
    const int width = m_settings.read(settings::TreeWidth);
    // Only values above the limit fall back to the default; a stored 0 is returned as it is.
    return width > settings::kTreeWidthLimit ? settings::TreeWidth.defaultValue : width;
}

void ViewState::saveTreeWidth(const QWidget* treePanel)
{
    // Skipping a hidden or zero-width tree keeps a collapsed tree from overwriting the last real
    // width.
    if (treePanel->width() > 0 && treePanel->isVisible()) {
        m_settings.write(settings::TreeWidth, treePanel->width());
    }
}

int ViewState::topPanelHeight(int minimum, int limit) const
{
    // The minimum is also passed to the read. With a minimum of 100 and a limit of 400, a stored
    // 500 gives 400 and a stored 50 gives 100.
    return qBound(minimum, m_settings.read(settings::PanelSubTop, minimum), limit);
}

void ViewState::saveTopPanelHeight(int height)
{
    if (height > 0) {
        m_settings.write(settings::PanelSubTop, height);
    }
}

bool ViewState::secondSearchLineVisible() const
{
    return m_settings.read(settings::TopPanelExpanded);
}

void ViewState::saveSecondSearchLineVisible(bool visible)
{
    m_settings.write(settings::TopPanelExpanded, visible);
}

int ViewState::zoom(int minimum, int maximum) const
{
    // The stored zoom is clamped on every read, but saveZoom writes any value unchecked.
    return qBound(minimum, m_settings.read(settings::ZoomFactor), maximum);
}

void ViewState::saveZoom(int zoom)
{
    m_settings.write(settings::ZoomFactor, zoom);
}

QString ViewState::customerNumber() const
{
    return m_settings.read(settings::EditCustNo);
}

void ViewState::saveCustomerNumber(const QString& text)
{
    m_settings.write(settings::EditCustNo, text);
}

LastSearch ViewState::lastSearch() const
{
    LastSearch search;
    search.id1 = m_settings.read(settings::LastID1);
    search.id2 = m_settings.read(settings::LastID2);
    search.x = m_settings.read(settings::LastX);
    search.partNo = m_settings.read(settings::LastPartNo, QLatin1String(builddata::kDefaultArticlePartNo));
    return search;
}

void ViewState::saveLastSearch(const LastSearch& search)
{
    m_settings.write(settings::LastID1, search.id1);
    m_settings.write(settings::LastID2, search.id2);
    m_settings.write(settings::LastX, search.x);
    // An empty part number leaves the previously stored article in place.
    if (!search.partNo.isEmpty()) {
        m_settings.write(settings::LastPartNo, search.partNo);
    }
}

} // namespace kx
