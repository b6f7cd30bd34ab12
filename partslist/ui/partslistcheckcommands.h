#pragma once

#include "partslist/partslistchecks.h"
#include "services/deliverydate.h"
#include "services/serviceconfig.h"

#include <QObject>
#include <QPixmap>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace kx {

class AlternativeForm;
class HttpTransport;
class PartsListCommands;
class PartsListHost;
class PartsListSession;
class PartsListWindow;
struct LinkContext;

// What the checks and comparisons take from the main window beyond PartsListHost.
class PartsListChecksHost
{
public:
    virtual ~PartsListChecksHost() = default;
    // The local picture of an article; null without the pictures archive.
    virtual QPixmap articlePicture(const QString& partNo) = 0;
    // BtnOffline is down: configurations are checked by the installed component.
    virtual bool offline() const = 0;
    // The offline component's check of one entry; throws on any failure.
    virtual EntryCheckAnswer offlineCheck(const QString& partNo, const QString& id1, const QString& id2) = 0;
    virtual HttpTransport& transport() = 0;
    virtual ServiceConfig serviceConfig() const = 0;
    // The delivery-date context of the main window as it stands (customer box, country, language).
    virtual DeliveryContext deliveryContext() const = 0;
    virtual bool countryFieldVisible() const = 0; // EditCountry
    virtual int zoomPosition() const = 0;         // TrackBarZoom
    virtual LinkContext linkContext() const = 0;
    // The part number is one the spare-parts catalogue knows by its identification code.
    virtual bool inSparePartsList(const QString& partNo) const = 0;
    virtual QString schemixToolCaption() const = 0;
    // The browser chosen in the settings.
    virtual void openLink(const QString& url) = 0;
    virtual void copyText(const QString& text) = 0;
    // SendLink: 0 copy as link, 1 mail, 2 Firefox, 3 Chrome, 4 Internet Explorer, 7 Edge.
    virtual void sendLink(const QString& caption, const QString& url, int target) = 0;
    // The main window's 3-D compare button is offered (the part-data manager is installed).
    virtual bool cadCompareAvailable() const = 0;
    // RunCADCompare, and the how-to notice for configurable products.
    virtual void runCadCompare(const QString& first, const QString& second) = 0;
    virtual void showConfigurableCompareNotice() = 0;
};

// The parts-list window's checks and comparisons: the alternatives walk with its dialog, the
// configuration check, delivery dates for all entries, the product, spare-parts and 3-D
// comparisons and the hand-over to the customer portal. Its buttons join the window's tool bar.
class PartsListCheckCommands : public QObject
{
    Q_OBJECT
public:
    PartsListCheckCommands(PartsListWindow& window, PartsListSession& session, PartsListHost& host,
                           PartsListCommands& commands, PartsListChecksHost& checksHost);
    ~PartsListCheckCommands() override;

    AlternativeForm* alternativeForm() const { return m_form.get(); }
    // Seams for tests: how the dialog runs (its result) and where messages go.
    void setDialogRunner(std::function<int(AlternativeForm&)> runner) { m_runDialog = std::move(runner); }
    void setMessageSink(std::function<void(const QString& title, const QString& text)> sink)
    {
        m_message = std::move(sink);
    }

    // Visibility and captions that follow the data folder and the selection.
    void refresh();

    void btnPartsListAlternativesClick();
    void buttonICCheckClick();
    void buttonDeliveryDatePartsListClick();
    void btnPartslistCompareClick();
    // The compare menu: -1 the "Link" entry (copy), else the SendLink target.
    void productCompareMenuClick(int target);
    void btnSPCCompareClick();
    void spcCompareMenuClick(int target);
    void btnCADComparePLClick();
    void btnAdd2MyProjectsClick();

private:
    void buildTools();
    QToolButton* addTool(const char* name, const QString& text, const QString& hint);
    void message(const QString& title, const QString& text);
    QString s(int n, const char* fallback) const;
    std::vector<const PartsListEntry*> selectedEntries() const;
    // The comparison list of the selection, or the hint box and nothing.
    QStringList compareSelection();
    SparePartsComparison spcComparison() const;
    void selectionChanged();
    // Apply alternative: replace entry i or insert after it; returns the index the walk goes on from.
    int applyAlternative(int listNumber, int i, const WalkAlternative& alternative, const QString& quantity,
                         bool replace, const QString& remark, const QString& formerPartNo);
    void showAlternativesDialog(const PartsListEntry& entry,
                                const std::array<WalkAlternative, 3>& alternatives,
                                const QString& difference);
    int runDialog();

    PartsListWindow& m_window;
    PartsListSession& m_session;
    PartsListHost& m_host;
    PartsListCommands& m_commands;
    PartsListChecksHost& m_checks;
    // Without a parent: its labels carry the detail panel's names (LabelPartNo ...), which the
    // main window's own look-ups must not find among its children.
    std::unique_ptr<AlternativeForm> m_form;
    QToolButton* m_alternatives = nullptr;
    QToolButton* m_icCheck = nullptr;
    QToolButton* m_deliveryDates = nullptr;
    QToolButton* m_compare = nullptr;
    QToolButton* m_spcCompare = nullptr;
    QToolButton* m_cadCompare = nullptr;
    QToolButton* m_portal = nullptr;
    // The walk's current alternatives, for the dialog's compare buttons.
    QString m_walkPartNo;
    std::array<WalkAlternative, 3> m_walkAlternatives{};
    // A long loop runs: the same command does not start a second one inside it.
    bool m_running = false;
    std::function<int(AlternativeForm&)> m_runDialog;
    std::function<void(const QString&, const QString&)> m_message;
};

} // namespace kx
