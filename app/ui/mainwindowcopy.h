#pragma once

#include "app/detailsession.h"
#include "output/ui/copycontroller.h"

namespace kx {

class MainWindow;
class Session;

// The copy commands' view of the main window: the focused article as the detail area shows it,
// the selected rows, the localised words and the site addresses.
class MainWindowCopySource : public CopySource
{
public:
    MainWindowCopySource(MainWindow& window, Session& session);

    DisplayedArticle displayedArticle() const override;
    int selectedCount() const override;
    QList<TableRow> selectedRows(bool withQuickData) override;
    ReportWords words() const override;
    ReportSite site() const override;
    TableContext tableContext() const override;
    bool trsCopy() const override;
    QString languageText() const override;
    QPair<QString, QString> idSelections() const override;
    QList<QuickDataPair> quickData() override;
    QImage picture(CopyPicture which) override;
    std::optional<QString> symbolDxfName(const QString& partNo) override;

private:
    std::array<AddInfoSlot, 9> slots() const;

    MainWindow& m_window;
    Session& m_session;
    // Created with the start language, so the campaign of the links stays the start one.
    DetailSessionSource m_detailSource;
};

} // namespace kx
