#pragma once

class QHeaderView;
class QWidget;

namespace kx {

class SettingsStore;

// Saves and restores the layout the user arranged: window geometry and the product list's
// column widths and order.
class ViewState
{
public:
    explicit ViewState(SettingsStore& settings) : m_settings(settings) {}

    // Widths of columns 0..4 (5..13 are restored when their information file loads).
    void restoreColumnWidths(QHeaderView* header) const;
    void restoreInformationColumnWidth(QHeaderView* header, int column) const;
    // Moves column 14 to position 1, then every column to its stored position.
    void restoreColumnOrder(QHeaderView* header) const;
    void saveColumns(const QHeaderView* header);

    // Position and size; the caller fits the result into the work area.
    void restoreWindow(QWidget* window) const;
    void saveWindow(const QWidget* window);

private:
    SettingsStore& m_settings;
};

} // namespace kx
