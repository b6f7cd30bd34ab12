#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace kx {

class ColourLegend;
class DetailPanel;
class ListFilterHeader;
class MultiSelectPanel;
class ProductListModel;
class Session;
class TreeFilterController;

// The texts of the main window in the chosen language: the caption table, the product list's
// headings and hints, the basket action, the colour legend and the versions of the local
// archives. A language switch runs them all.
class MainWindowTexts
{
public:
    struct Widgets
    {
        QWidget* window = nullptr;
        QToolButton* logoButton = nullptr;
        ProductListModel* model = nullptr;
        TreeFilterController* treeFilter = nullptr;
        DetailPanel* detailPanel = nullptr;
        MultiSelectPanel* multiSelect = nullptr;
        ColourLegend* legend = nullptr;
        ListFilterHeader* filterHeader = nullptr;
    };

    MainWindowTexts(Session& session, Widgets widgets) : m_session(session), m_widgets(widgets) {}

    void applyCaptions();
    // The product list's column captions and their hints (the information columns' from their files).
    void applyProductListCaptions();
    void applyBasketTexts();
    void fillColourLegend();
    // The archive items of the logo menu and the hints of the document buttons.
    void applyArchiveVersions();

private:
    QString s(int n) const;

    Session& m_session;
    Widgets m_widgets;
};

} // namespace kx
