#pragma once

#include <QString>

class QHeaderView;
class QWidget;

namespace kx {

class SettingsStore;

// The search fields and the focused article as they were at the last close.
struct LastSearch
{
    QString id1;
    QString id2;
    QString x;
    QString partNo; // the fixed default article of the build when none was stored
};

// Saves and restores the view the user arranged: window geometry, the product list's column
// widths and order, the tree and detail-area sizes, the second search line, the zoom, the
// customer number and the last search. The one place that knows these settings.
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

    // The tree's width; a stored width beyond the limit gives the default.
    int treeWidth() const;
    // Kept only while the tree is on screen with a width.
    void saveTreeWidth(const QWidget* treePanel);
    // The detail area's height, between its minimum and limit.
    int topPanelHeight(int minimum, int limit) const;
    // Kept only while the area has a height.
    void saveTopPanelHeight(int height);

    bool secondSearchLineVisible() const;
    void saveSecondSearchLineVisible(bool visible);
    int zoom(int minimum, int maximum) const;
    void saveZoom(int zoom);
    QString customerNumber() const;
    void saveCustomerNumber(const QString& text);

    LastSearch lastSearch() const;
    // partNo: the focused article; empty keeps the one stored before.
    void saveLastSearch(const LastSearch& search);

private:
    SettingsStore& m_settings;
};

} // namespace kx
