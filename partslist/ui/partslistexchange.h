#pragma once

#include "output/basketdocument.h"
#include "partslist/exchangeformats.h"
#include "partslist/tarvelimport.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace kx {

class PartsListSession;
class PartsListWindow;
struct ProductNodeData;

// The main window as the exchange commands of the parts list see it.
class PartsListExchangeHost
{
public:
    virtual ~PartsListExchangeHost() = default;
    // CopyTextToClipboard with the program's own-change marker; lines end with CR LF.
    virtual void copyLines(const QString& text) = 0;
    virtual bool internalMode() const = 0;
    // The main window's add-to-basket button shows (the parts list's twin follows it).
    virtual bool basketButtonVisible() const = 0;
    // The main window's add-to-basket text (caption of the task dialog and of the menu entry).
    virtual QString add2BasketText() const = 0;
    virtual BasketMode basketMode() const = 0;
    virtual BasketSite basketSite() const = 0;
    // Add2BasketHTMLPrepareFooterAndSave's delivery of a finished document: the page opened in
    // the browser, or the upload with its message.
    virtual void deliverBasket(const BasketDocument& document, int count) = 0;
    // The product list's part-number header and the hint of the quantity field.
    virtual QString partNoCaption() const = 0;
    virtual QString quantityHint() const = 0;

    // The engineering-suite import, step by step as the main window searches: the list loses its
    // focus, the part number is selected (filters cleared), the search fields take the line's
    // length and codes; nullptr when no row has the focus then.
    virtual const ProductNodeData* selectForImport(const QString& partNo, const QString& stroke,
                                                   const QString& id1, const QString& id2) = 0;
    // ShowArticleDetails, then what the fields and labels show.
    virtual TarvelShown showArticleForImport() = 0;
};

// The instruction dialog of the engineering-suite exchange (TTarvelImportExport): a heading and
// two or three steps; OK closes it.
class TarvelImportExportDialog : public QDialog
{
    Q_OBJECT
public:
    TarvelImportExportDialog(const QString& caption, const QString& heading, const QStringList& steps,
                             QWidget* parent);
};

// The parts list's exchange commands: shop CSV and SAP files, the SAP and order-portal clipboard
// lists, the engineering-suite clipboard export and import, the Schemix hand-over and the online
// basket. Its buttons join the window's tool bar and its entries the window's pop-up menu.
class PartsListExchange : public QObject
{
    Q_OBJECT
public:
    PartsListExchange(PartsListWindow& window, PartsListSession& session, PartsListExchangeHost& host);

    // The Schemix editions (discovery may find them; else the settings name them). The path
    // chosen last is the one the menu entry uses; at first the professional edition's, else the
    // starter's.
    void setSchemixEditions(const QString& starter, const QString& professional);
    QString schemixPath() const { return m_schemixPath; }
    void setEngineeringSuiteInstalled(bool installed);
    // Visibility and captions that follow the main window (mode, basket button, tab caption).
    void refresh();

    // Handlers.
    void buttonSaveNorvaneFormatClick();
    void sapXlsExportClick();
    void partListCopyQuickClick(QuickList kind);
    void partListCopyForSapStarClick();
    void exportToTarvelClick();
    void importFromTarvelClick();
    void schemixEditionClick(bool professional);
    void add2SchemixClick();
    void btnAddPartslistToOnlineBasketClick();

private:
    QAction* addTool(const char* name, const QString& text, const QString& hint,
                     void (PartsListExchange::*handler)());
    void buildTools();
    void buildMenuEntries();
    // The save dialog of the file exports; empty when cancelled. Either way the export folder
    // becomes the folder of the dialog's file name.
    QString askSavePath(const QString& suffix, const QString& filter);
    bool writeFile(const QString& path, const QByteArray& bytes);
    QString s(int n) const;

    PartsListWindow& m_window;
    PartsListSession& m_session;
    PartsListExchangeHost& m_host;
    QString m_schemixStarter;
    QString m_schemixProfessional;
    QString m_schemixPath;
    bool m_suiteInstalled = false;
    QAction* m_sapButton = nullptr;
    QAction* m_sapMenu = nullptr;
    QAction* m_suiteSeparator = nullptr;
    QAction* m_toTarvel = nullptr;
    QAction* m_fromTarvel = nullptr;
    QAction* m_basketButton = nullptr;
    QAction* m_basketMenu = nullptr;
    QAction* m_schemixMenu = nullptr;
    QMenu* m_schemixEditions = nullptr;
};

} // namespace kx
