#pragma once

#include "search/keyactions.h"

namespace kx {

class MainWindow;

// The commands the Return key and the function keys run, carried out by the main window's own
// buttons and menu commands, so that a key does exactly what the click does.
class WindowArticleCommands final : public ArticleCommands
{
public:
    explicit WindowArticleCommands(MainWindow& window) : m_window(window) {}

    void run(ArticleCommand command) override;
    // Whether the window offers the command at all (the parts-list tools that a build may lack).
    bool available(ArticleCommand command) const;

private:
    MainWindow& m_window;
};

} // namespace kx
