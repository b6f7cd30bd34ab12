#pragma once

#include "app/detailsession.h"
#include "partslist/ui/partslistexchange.h"

#include <QObject>

namespace kx {

class MainWindow;
class ServiceClients;
class Session;
class ToolsController;

// The online basket of the main window (BtnAdd2BasketClick for one or several rows) and the
// delivery of every basket document: the online-shop page written to the temporary folder and
// opened, or the cart document posted to the configure-price-quote service. It is also what the
// parts list's exchange commands see of the main window.
class MainWindowExchange : public QObject, public PartsListExchangeHost
{
    Q_OBJECT
public:
    MainWindowExchange(MainWindow& window, Session& session, ServiceClients& services,
                       PartsListSession& partsListSession);

    PartsListExchange* partsListExchange() const { return m_exchange; }
    // The parts list hands its Schemix document to the editions start-up found, and offers the
    // engineering-suite exchange when the suite is installed.
    void followSiblingPrograms(ToolsController& tools);

    // BtnAdd2BasketClick: BtnAdd2Basket, BtnAdd2BasketMulti and the menu item DMAdd2Basket.
    void btnAdd2BasketClick();

    // PartsListExchangeHost
    void copyLines(const QString& text) override;
    bool internalMode() const override;
    bool basketButtonVisible() const override;
    QString add2BasketText() const override;
    BasketMode basketMode() const override;
    BasketSite basketSite() const override;
    void deliverBasket(const BasketDocument& document, int count) override;
    QString partNoCaption() const override;
    QString quantityHint() const override;
    const ProductNodeData* selectForImport(const QString& partNo, const QString& stroke, const QString& id1,
                                           const QString& id2) override;
    TarvelShown showArticleForImport() override;

private:
    void openThroughLinkLabel(const QString& name, const QString& link);

    MainWindow& m_window;
    Session& m_session;
    ServiceClients& m_services;
    DetailSessionSource m_detailSource;
    PartsListExchange* m_exchange = nullptr;
};

} // namespace kx
