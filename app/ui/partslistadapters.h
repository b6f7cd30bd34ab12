#pragma once

#include "partslist/ui/partslisthost.h"

namespace kx {

class MainWindow;
class Session;

// The parts list's view of the program's session.
class SessionPartsList final : public PartsListSession
{
public:
    explicit SessionPartsList(Session& session) : m_session(session) {}

    QString programString(int n) const override;
    SettingsStore& settings() override;
    const ProductList& productList() const override;
    const ProductListExtensions& extensions() const override;
    QString exportFolder() const override;
    QString localDataFolder() const override;
    QStringList startupFiles() const override;

private:
    Session& m_session;
};

// The parts-list commands' view of the main window: the search fields, the selection, and
// showing an article.
class MainWindowPartsList final : public PartsListHost
{
public:
    explicit MainWindowPartsList(MainWindow& window) : m_window(window) {}

    QWidget* hostWindow() override;
    PartsListSearchFields searchFields() const override;
    std::vector<const ProductRow*> selectedRows() const override;
    void selectSearchText() override;
    PartsListShownArticle shownArticle() const override;
    void clearProductListSelection() override;
    bool selectArticle(const QString& query) override;
    bool searchIdentificationCode(const QString& code) override;
    bool showOrderIdentifier(const QString& orderId, const QString& partNo) override;
    void showEntryFields(const QString& id1, const QString& id2, const QString& stroke) override;
    bool configureButtonShown() const override;
    PartsListConfigured configureAgain() override;

private:
    MainWindow& m_window;
    // An order identifier shown for an entry stays on BtnAppquay through the refresh that follows.
    QString m_entryOrderId;
};

} // namespace kx
