#include "app/ui/viewstate.h"

#include "app/settingskeys.h"
#include "app/settingsstore.h"

#include <QHeaderView>
#include <QWidget>

namespace kx {

namespace {
QString widthName(int column)
{
    return QLatin1String(settings::ColWidthPrefix) + QString::number(column);
}
QString positionName(int column)
{
    return QLatin1String(settings::ColPosPrefix) + QString::number(column);
}
} // namespace

void ViewState::restoreColumnWidths(QHeaderView* header) const
{
    for (int column = 0; column < 5; ++column) {
        const int width = m_settings.readInt(widthName(column), settings::kColumnWidthDefaults[column]);
        header->resizeSection(column, qMax(width, 4));
    }
}

void ViewState::restoreInformationColumnWidth(QHeaderView* header, int column) const
{
    header->resizeSection(column, qMax(4, m_settings.readInt(widthName(column), settings::kInformationColumnWidth)));
}

void ViewState::restoreColumnOrder(QHeaderView* header) const
{
    const int count = header->count();
    if (count <= 14) {
        return;
    }
    header->moveSection(header->visualIndex(14), 1);
    for (int column = 0; column < count; ++column) {
        const int position = m_settings.readInt(positionName(column), column);
        if (position >= 0 && position < count) {
            header->moveSection(header->visualIndex(column), position);
        }
    }
}

void ViewState::saveColumns(const QHeaderView* header)
{
    for (int column = 0; column < header->count(); ++column) {
        if (column <= 13) {
            m_settings.writeInt(widthName(column), header->sectionSize(column));
        }
        m_settings.writeInt(positionName(column), header->visualIndex(column));
    }
}

void ViewState::restoreWindow(QWidget* window) const
{
    const int width = m_settings.readInt(QLatin1String(settings::WindowWidth.name), settings::WindowWidth.defaultValue);
    const int height =
        m_settings.readInt(QLatin1String(settings::WindowHeight.name), settings::WindowHeight.defaultValue);
    window->resize(qMax(width, 320), qMax(height, 240));
    const int left = m_settings.readInt(QLatin1String(settings::WindowPositionLeft.name),
                                        settings::WindowPositionLeft.defaultValue);
    const int top =
        m_settings.readInt(QLatin1String(settings::WindowPositionTop.name), settings::WindowPositionTop.defaultValue);
    window->move(left, top);
}

void ViewState::saveWindow(const QWidget* window)
{
    const QRect geometry = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    m_settings.writeInt(QLatin1String(settings::WindowPositionLeft.name), window->pos().x());
    m_settings.writeInt(QLatin1String(settings::WindowPositionTop.name), window->pos().y());
    m_settings.writeInt(QLatin1String(settings::WindowWidth.name), geometry.width());
    m_settings.writeInt(QLatin1String(settings::WindowHeight.name), geometry.height());
}

} // namespace kx
