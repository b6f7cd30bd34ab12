#pragma once

#include "search/multiselection.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QToolBar;
class QAction;

namespace kx {

// Replaces the single-article panels while several rows are selected: the selected rows as
// short lines and the commands that work on many rows at once.
class MultiSelectPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MultiSelectPanel(QWidget* parent = nullptr);

    void showSummary(const MultiSelectionSummary& summary, const QString& selectedWord);

    // The commands on many rows; other subsystems add theirs (parts list, copy).
    QToolBar* toolBar() const { return m_toolBar; }
    QAction* addToBasket() const { return m_addToBasket; }
    QAction* addToDrawing() const { return m_addToDrawing; }
    QAction* cadBasket() const { return m_cadBasket; }
    QAction* compare() const { return m_compare; }
    QAction* cadCompare() const { return m_cadCompare; }

private:
    QLabel* m_label = nullptr;
    QListWidget* m_list = nullptr;
    QToolBar* m_toolBar = nullptr;
    QAction* m_addToBasket = nullptr;
    QAction* m_addToDrawing = nullptr;
    QAction* m_cadBasket = nullptr;
    QAction* m_compare = nullptr;
    QAction* m_cadCompare = nullptr;
};

} // namespace kx
