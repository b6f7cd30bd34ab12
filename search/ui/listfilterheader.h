#pragma once

#include "search/listfilter.h"

#include <QObject>
#include <QString>
#include <array>

class QFrame;
class QLineEdit;
class QToolButton;
class QTreeView;

namespace kx {

class ProductListDelegate;
class ProductListExtensions;

// The filter controls that sit on the product list's header: the text filters on type,
// designation and the information columns (each a panel with an on and an off image and an
// edit), the core-range button, the product-filter buttons and the search-key filter button.
// Keeps them placed over their columns and tells the list delegate where the marks go.
class ListFilterHeader : public QObject
{
    Q_OBJECT
public:
    ListFilterHeader(QTreeView* list, ProductListDelegate* delegate, QObject* parent = nullptr);

    // Shows the controls the data folder provides, with their captions, colours and hints.
    void configure(const ProductListExtensions& extensions);
    // The current switches and texts.
    ListFilterState state() const;
    // Releases every toggle button and switches the text filters off (texts stay).
    void switchAllOff();
    // The core-range and product-filter buttons released.
    void releaseToggleButtons();
    // The type, designation and information filters off (texts stay), the key button released.
    void switchOffColumnFilters();
    // Places the controls over the header; after resizes, scrolls and toggles.
    void placeControls();
    // The caption widths of the visible product-filter buttons, added up: the room their marks
    // take in the Type cells.
    int productFilterCaptionsWidth() const;

    QToolButton* coreRangeButton() const { return m_coreRange; }
    QToolButton* productFilterButton(int i) const { return m_productFilters[size_t(i - 1)]; }
    QToolButton* searchKeyButton() const { return m_searchKeys; }
    QLineEdit* typeEdit() const { return m_type.edit; }
    QLineEdit* designationEdit() const { return m_designation.edit; }
    QLineEdit* addInfoEdit(int i) const { return m_addInfo[size_t(i - 1)].edit; }
    QFrame* typePanel() const { return m_type.panel; }
    QFrame* designationPanel() const { return m_designation.panel; }
    QFrame* addInfoPanel(int i) const { return m_addInfo[size_t(i - 1)].panel; }
    // Switches a text filter on or off as a click on its image does.
    void toggleTypeFilter();
    void toggleDesignationFilter();
    void toggleAddInfoFilter(int i);

Q_SIGNALS:
    // A control asks for the common filter routine; updateSearchField as it describes.
    void treeFilterRequested(bool updateSearchField);
    // A filter text changed.
    void filterTextChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TextFilter
    {
        QFrame* panel = nullptr;
        QToolButton* on = nullptr;
        QToolButton* off = nullptr;
        QLineEdit* edit = nullptr;
        int openWidth = 0;
        bool active = false;
    };
    TextFilter makeTextFilter(const QString& panelName, const QString& onName, const QString& offName,
                              const QString& editName, int openWidth);
    void toggle(TextFilter& filter);
    int columnRight(int column) const;
    void updateDelegateMarks();

    QTreeView* m_list = nullptr;
    ProductListDelegate* m_delegate = nullptr;
    TextFilter m_type;
    TextFilter m_designation;
    std::array<TextFilter, 9> m_addInfo;
    QToolButton* m_coreRange = nullptr;
    std::array<QToolButton*, 9> m_productFilters{};
    QToolButton* m_searchKeys = nullptr;
};

} // namespace kx
