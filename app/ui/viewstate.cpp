#include "app/ui/viewstate.h"

#include "base/settings.h"
#include "base/settingsstore.h"

#include <QHeaderView>
#include <QWidget>

namespace kx {

void ViewState::restoreColumnWidths(QHeaderView* header) const
{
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
    if (count <= 14) {
        return;
    }
    header->moveSection(header->visualIndex(14), 1);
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
    window->resize(qMax(width, 320), qMax(height, 240));
    const int left = m_settings.read(settings::WindowPositionLeft);
    const int top = m_settings.read(settings::WindowPositionTop);
    window->move(left, top);
}

void ViewState::saveWindow(const QWidget* window)
{
    const QRect geometry = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    m_settings.write(settings::WindowPositionLeft, window->pos().x());
    m_settings.write(settings::WindowPositionTop, window->pos().y());
    m_settings.write(settings::WindowWidth, geometry.width());
    m_settings.write(settings::WindowHeight, geometry.height());
}

} // namespace kx
