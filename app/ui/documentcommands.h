#pragma once

#include "output/archiveversion.h"
#include "services/pdhmedia.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDialog;
class QMenu;
class QToolButton;
class QWidget;

namespace kx {

class CopyController;
class DocumentActions;
class DocumentMenus;
class FormOpInstr;
class MainWindow;
class ServiceClients;
class Session;
struct LinkFields;

// What the document commands ask of the person. The window answers with message boxes and the
// file dialog; tests answer themselves.
class DocumentPrompts
{
public:
    enum class Icon
    {
        Information,
        Warning,
    };
    virtual ~DocumentPrompts() = default;
    virtual void message(Icon icon, const QString& title, const QString& text) = 0;
    virtual bool question(const QString& title, const QString& text) = 0;
    // The chosen file, empty when cancelled.
    virtual QString saveFileName(const QString& folder, const QString& suggested, const QString& filter) = 0;
    // Shows a modal dialog and returns its result.
    virtual int runDialog(QDialog& dialog) = 0;
};

// The document buttons of the detail area and the multi-selection panel, the downloads, the
// archive version items and the local operating instructions; the buttons' context menus are
// DocumentMenus. Decisions come from DocumentActions; this class opens, asks and downloads.
class DocumentCommands : public QObject
{
    Q_OBJECT
public:
    DocumentCommands(MainWindow& window, Session& session, ServiceClients& services, CopyController& copy);
    ~DocumentCommands() override;

    void setPrompts(std::unique_ptr<DocumentPrompts> prompts);
    // Where documents of the online route are saved ("Save to Downloads Folder and Show").
    void setDownloadsFolder(const QString& folder) { m_downloadsFolder = folder; }
    // Where archive entries are extracted.
    void setTempFolder(const QString& folder);
    // Where the documentation's PDFs are asked for (the product-data service unless replaced).
    void setMediaSource(std::function<std::vector<PdhMediaAsset>(const QString&, const QString&)> source);

    void btnDataSheetClick();
    void btnDocumentationClick();
    void btnAccessoriesClick();
    void btnSparePartsClick();
    void btnCompareMultiClick();
    void btnShowOnlineClick();
    void btnRelDataSheetClick();
    void btnUserClick();
    void downloadDatasheetClick();
    void downloadRelDatasheetClick();
    // Copy_AdditionalSearchLinkClick: the document link of the key chosen in the key box.
    void copyAdditionalSearchLinkClick();
    // MNUVersionPICClick, MNUVersionDATClick, MNUVersionCATClick, MNUVersionOPINSTClick (also the
    // settings dialog's offline-archive buttons): the check with its message, then the folders.
    void checkArchiveVersion(ArchiveKind kind);

    // The context menu of a document button by the button's objectName.
    QMenu* menuOf(const QString& button) const;

    // The address of a document menu by the suffix of its item names ("DataSheet", "SpareParts",
    // "ProductCompare" ...): rebuilt for the datasheet, spare parts, basket and comparison.
    QString documentLink(const QString& which) const;
    // The selected rows' part numbers in selection order, fast-type rows left out.
    QStringList selectedPartNos() const;

private:
    void wireButtons();
    void wireVersionItems();
    void buttonOpInstrLocalClick();

    // The search fields as they stand now, over the refresh's state.
    LinkFields currentFields() const;
    bool openUrl(const QString& url);
    bool openFile(const QString& path);
    // Downloads to a file with a progress window and Cancel; false after a reported failure.
    bool download(const QString& url, const QString& path);
    QString exportFolder() const;
    void setExportFolder(const QString& chosenFile);
    QString suggestedName(const QString& second) const;

    MainWindow& m_window;
    Session& m_session;
    ServiceClients& m_services;
    CopyController& m_copy;
    std::unique_ptr<DocumentPrompts> m_prompts;
    std::unique_ptr<DocumentActions> m_actions;
    QString m_downloadsFolder;
    std::function<std::vector<PdhMediaAsset>(const QString&, const QString&)> m_media;
    DocumentMenus* m_menus = nullptr;
};

} // namespace kx
