#pragma once

#include "integration/cadinstall.h"

#include <QString>

namespace kx {

class PartDataManagerLoader;

// What BtnLocalCADClick needs from the window around it: its dialogs and the configuration check
// of a configured article. Every hook must be given.
class LocalCadHost
{
public:
    virtual ~LocalCadHost() = default;
    // The not-found dialog (non-modal).
    virtual void showCadNotFound() = 0;
    virtual void showCadError(const QString& text) = 0;
    virtual void clearClipboard() = 0;
    // The drilling-template dialog, modal: false unless the user pressed OK; drillTemplate tells
    // whether the drilling-template choice is checked.
    virtual bool askDrillTemplate(bool& drillTemplate) = 0;
    // The configuration check of a configured article (offline configurator, or online
    // consistency check; an order identifier on the app-store button has no offline CAD). True
    // when it succeeded; itemsXml receives the configuration either way.
    virtual bool checkConfiguredArticle(bool buttonCall, QString& itemsXml) = 0;
};

// The focused row and the search fields at the moment of the command.
struct LocalCadRequest
{
    bool hasFocusedRow = false;
    bool isGroupHeading = false;
    // An additional product while additional products are shown on their own.
    bool additionalInAdditionalMode = false;
    QString partNo;
    QString kindCode;
    QString lengthText;     // Edit_X
    QString editId1;
    QString editId2;
    bool editId2Visible = false;
    QString shownPartNo;    // caption of LabelPartNo
    QString language;       // the last two letters of the shop country path
    QString customerPartNo; // of the selected additional search key, else empty
    // A push button (or Shift on the CAD button) started it: a failed check does not stop it.
    bool buttonCall = false;
};

// How far the command came.
enum class LocalCadResult {
    Nothing,         // no focused article row
    NotInstalled,    // the not-found dialog was shown
    DataOutdated,    // "requires an update"
    NoApi,           // the API could not be created
    Cancelled,       // the drilling-template dialog was not confirmed
    InvalidCode,     // the configuration check failed
    NoCad,           // HasCad said no
    Failed,          // the component failed ("needs an update")
    Opened,
    OpenedWithDrillTemplate,
};

// BtnLocalCADClick for the request.
LocalCadResult runLocalCad(const LocalCadRequest& request, const CadInstallation& cad,
                           PartDataManagerLoader& loader, LocalCadHost& host);

} // namespace kx
