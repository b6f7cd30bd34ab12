/*
 * Carries out the local CAD command for the focused row, step by step. It checks the installation
 * and its data, then creates the CAD component's API through the loader. For kinds F and T it
 * offers a drilling-template choice and runs the configuration check before opening the model. All
 * dialogs go through LocalCadHost, and the returned LocalCadResult tells at which step the command
 * stopped.
 */
#include "integration/localcad.h"

#include "integration/partdatamanager.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <exception>

namespace kx {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Folder lines appended to the error texts, so the user sees which installation was checked.
QString folders(const CadInstallation& cad)
{
    return QStringLiteral("CadenasDataDir: ") + cad.dataDir + kCrLf + QStringLiteral("CadenasInstallDir: ") +
           cad.installDir;
}

} // namespace

LocalCadResult runLocalCad(const LocalCadRequest& request, const CadInstallation& cad,
                           PartDataManagerLoader& loader, LocalCadHost& host)
{
    if (!request.hasFocusedRow) {
        return LocalCadResult::Nothing;
    }
    if (!cad.localCadAvailable()) {
        host.showCadNotFound();
        return LocalCadResult::NotInstalled;
    }
    // The clipboard is cleared once the installation is found, even for rows that then return
    // Nothing.
    host.clearClipboard();
    if (request.isGroupHeading || request.additionalInAdditionalMode) {
        return LocalCadResult::Nothing;
    }
    const QString ini = QDir(cad.dataDir).filePath(QLatin1String(cadpaths::kApiFolder) + u'/' +
                                                   QLatin1String(cadpaths::kApiIni));
    if (cad.dataDir.isEmpty() || !QFileInfo(ini).isFile()) {
        host.showCadError(QStringLiteral("Your PartDataManager CAD data requires an update.") + kCrLf + kCrLf +
                          QStringLiteral("1. Start PartDataManager from Windows Start Menu") + kCrLf +
                          QStringLiteral("2. NorvanePartDataManager CAD data update") + kCrLf + kCrLf + folders(cad));
        return LocalCadResult::DataOutdated;
    }

    PartDataManagerApi* api = nullptr;
    bool activated = false;
    try {
        // An exception from init shows its text and leaves activated false, so the generic API
        // error below follows as a second message.
        activated = loader.init(cad.installDir);
    } catch (const std::exception& e) {
        host.showCadError(QString::fromUtf8(e.what()));
    }
    if (activated) {
        try {
            api = loader.create();
        } catch (const std::exception& e) {
            host.showCadError(QStringLiteral("Error instantiating PartDataManager API") + kCrLf + kCrLf +
                              QString::fromUtf8(e.what()));
            return LocalCadResult::NoApi;
        }
    }
    if (!api) {
        host.showCadError(QStringLiteral("Error instantiating PartDataManager API"));
        return LocalCadResult::NoApi;
    }

    const QString updateMessage = QStringLiteral("Your PartDataManager needs an update.") + kCrLf + kCrLf +
                                  QStringLiteral("Start PartDataManager from Windows Start menu and use the "
                                                 "built-in update function.") +
                                  kCrLf + kCrLf + folders(cad);
    bool ok = false;
    // ok records whether the part number is numeric. With ok false, the drill-template offer and
    // hasCad are skipped and the command ends with NoCad.
    const qint32 partNo = request.partNo.trimmed().toInt(&ok);
    QString itemsXml;
    bool drillTemplate = false;
    try {
        if (request.kindCode == QLatin1String("F") || request.kindCode == QLatin1String("T")) {
            if (ok && api->offersDrillTemplate(partNo)) {
                bool chosen = false;
                if (!host.askDrillTemplate(chosen)) {
                    return LocalCadResult::Cancelled;
                }
                drillTemplate = chosen;
            }
            // A failed check stops the command only when no button started it. With buttonCall the
            // command goes on with whatever itemsXml the check returned.
            if (!host.checkConfiguredArticle(request.buttonCall, itemsXml) && !request.buttonCall) {
                QString text = QStringLiteral("Invalid Code:") + kCrLf + request.editId1;
                if (request.editId2Visible) {
                    text += kCrLf + request.editId2;
                }
                host.showCadError(text);
                return LocalCadResult::InvalidCode;
            }
        }
        // Only kind X carries a length. It is read in the C locale, so "12.5" is 12.5 whatever the
        // user's locale, and unreadable text gives 0.
        const double length = request.kindCode == QLatin1String("X")
                                  ? QLocale::c().toDouble(request.lengthText.trimmed())
                                  : 0.0;
        // A part number that is no number has no model in the catalogue data.
        if (ok && api->hasCad(partNo, length, itemsXml)) {
            // Example: a language path ending in "en" gives "EN".
            const QString language = request.language.right(2).toUpper();
            if (drillTemplate) {
                api->openWithDrillTemplate(partNo, length, itemsXml, language, request.customerPartNo, 0);
                return LocalCadResult::OpenedWithDrillTemplate;
            }
            api->open(partNo, length, itemsXml, language, request.customerPartNo, 0);
            return LocalCadResult::Opened;
        }
        host.showCadError(QStringLiteral("There is no CAD available for ") + kCrLf + QStringLiteral("Part number: ") +
                          request.shownPartNo + kCrLf + kCrLf +
                          QStringLiteral("Start PartDataManager from Windows Start menu and use the built-in "
                                         "update function.") +
                          kCrLf + kCrLf + folders(cad));
        return LocalCadResult::NoCad;
    } catch (const std::exception&) {
        host.showCadError(updateMessage);
        return LocalCadResult::Failed;
    }
}

} // namespace kx
