#pragma once

#include "app/additionalsettings.h"
#include "app/quickstart.h"

#include <QToolBar>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QToolButton;

namespace kx {

class QuickStartLauncher;

// The tool bar along the top of the main window: the logo button with the versions of the local
// archives, the column auto-fit, the quick-start buttons of "AdditionalSettings.txt" and the
// language box at the right end. The parts-list commands add their buttons in between.
class MainToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit MainToolBar(QWidget* parent = nullptr);
    ~MainToolBar() override;

    QToolButton* logoButton() const { return m_logoButton; }
    QComboBox* languageBox() const { return m_languageBox; }
    // A site's own logo beside the program replaces ours; nothing happens without a picture.
    void setSiteLogo(const QString& path);

    // The quick-start buttons; values: the article and search state a command refers to.
    void addQuickStarts(const std::vector<QuickStartEntry>& entries,
                        std::function<QuickStartValues()> values);
    // Then the language box with its entries at the right end (no change signal for these).
    void addLanguageBox(const QStringList& languages, int current);

Q_SIGNALS:
    void autoFitRequested();
    // A quick start ran and its entry asks to close the program.
    void closeRequested();

private:
    void speedButtonAddClick(const QuickStartEntry& entry);

    QToolButton* m_logoButton = nullptr;
    QComboBox* m_languageBox = nullptr;
    std::unique_ptr<QuickStartLauncher> m_launcher;
    std::function<QuickStartValues()> m_values;
};

} // namespace kx
