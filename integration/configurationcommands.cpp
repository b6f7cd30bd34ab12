/*
 * Carries out the check-configuration and configure buttons of the main window through a
 * ConfigurationHost, choosing the installed offline components or the online services by
 * host.offline(). The material-information query turns ordering codes into part numbers; the
 * offline path builds a call XML kept in m_offlineCallXml, which is the template of the next call.
 * Results come back as items XML, after which the host selects the article, sets the codes and
 * shows status 1 or 2. configurationStatusLook and configureCaption give the buttons' look.
 */
#include "integration/configurationcommands.h"

#include "base/busyindicator.h"
#include "base/textrules.h"
#include "integration/offlinecallxml.h"
#include "integration/offlinecomponents.h"
#include "integration/webconfigurator.h"
#include "search/productnodedata.h"
#include "search/searchtext.h"
#include "services/configcheck.h"
#include "services/materialinfo.h"
#include "services/orderid.h"
#include "services/serviceconfig.h"

namespace kx {

namespace {

// The caller id the web configurator is given.
constexpr char kWebCallerId[] = "BSK";

bool isInteger(const QString& text)
{
    // Any text that parses as a 64-bit whole number counts; "12A" and "" do not.
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// A tagged value of the material-information answer, without leading zeros.
QString answerValue(const QString& answer, const char* name)
{
    return trimLeadingZeros(tagText(answer, QLatin1String(name)));
}

QString pair(const QString& first, const QString& second)
{
    // Two blanks apart; an empty second code leaves "ABC  ".
    return first + QLatin1String("  ") + second;
}

} // namespace

std::optional<ConfigurationStatusLook> configurationStatusLook(int state)
{
    // Each of the three states maps to one fixed colour and image index.
    switch (state) {
    case 0:
        return ConfigurationStatusLook{qRgb(0xFF, 0x96, 0x00), 9};
    case 1:
        return ConfigurationStatusLook{qRgb(0x00, 0x96, 0x3C), 11};
    case 2:
        return ConfigurationStatusLook{qRgb(0xD0, 0x00, 0x19), 10};
    default:
        return std::nullopt;
    }
}

QString configureCaption(const QString& prefix, const QString& id1, bool id2Visible, const QString& id2,
                         const QString& typeCode)
{
    // With id2 shown and set, id1 is used even when it is a number: "P X1|B". Otherwise a numeric
    // id1 "123456" shows the type code, "P ABC", and any other id1 shows itself, "P X1".
    if (id2Visible && !id2.isEmpty())
        return prefix + u' ' + id1 + u'|' + id2;
    if (isInteger(id1))
        return prefix + u' ' + typeCode;
    return prefix + u' ' + id1;
}

ConfigurationCommands::ConfigurationCommands(ConfigurationHost& host, HttpTransport& transport,
                                             const ServiceConfig& config, OfflineComponents& components)
    : m_host(host), m_transport(transport), m_config(config), m_components(components)
{}

QString ConfigurationCommands::queryMaterialInfo(const QString& requested, const QString& part1,
                                                 const QString& part2)
{
    // The callback prepares the offline component before each query, so it is ready whenever the
    // offline path is taken.
    return kx::queryMaterialInfo(m_transport, m_config, requested, part1, part2, m_host.offline(),
                                 [this](const QString& requestXml) {
                                     m_components.initOfflineMis();
                                     return m_components.queryOfflineMis(requestXml);
                                 });
}

void ConfigurationCommands::buildOfflineCallXml(const QString& headMatNo, const QString& code2,
                                                const QString& code1)
{
    // The previous call is passed in as the template; note code2 comes before code1 in the
    // argument order.
    m_offlineCallXml =
        kx::buildOfflineCallXml(m_offlineCallXml, headMatNo, code2, code1, m_host.language().shopCountryPath);
}

bool ConfigurationCommands::checkOfflineForLocalCad(QString& itemsXml)
{
    // No head material number, and the edit fields as they stand, untrimmed.
    buildOfflineCallXml(QString(), m_host.editId2(), m_host.editId1());
    m_components.initOfflineConfigurator();
    return m_components.checkOfflineConfiguration(m_offlineCallXml, itemsXml, true, true, true);
}

void ConfigurationCommands::checkCurrentConfiguration()
{
    const ProductNodeData* row = m_host.focusedRow();
    // Only configurable ("F") and "X" rows are checked; no focused row does nothing.
    if (!row || (row->kindCode != QLatin1String("F") && row->kindCode != QLatin1String("X")))
        return;
    BusyScope busy;
    // Copied up front; the comparison below uses this copy after the host may have changed
    // selection.
    const QString rowPartNo = row->partNo;
    QString code1;
    QString code2;
    if (row->kindCode == QLatin1String("X")) {
        // "X" rows take their code from the type code's length template and leave code2 empty.
        code1 = fillLengthTemplate(row->typeCode, m_host.lengthText());
    } else {
        code1 = m_host.editId1().trimmed();
        code2 = m_host.editId2().trimmed();
    }

    bool consistent = false;
    QString itemsXml;
    if (m_host.offline()) {
        buildOfflineCallXml(QString(), code2, code1);
        m_components.initOfflineConfigurator();
        // All three options false, unlike the local CAD check, which sets all three.
        consistent = m_components.checkOfflineConfiguration(m_offlineCallXml, itemsXml, false, false, false);
    } else {
        ConsistencyRequest request;
        request.orderCode1 = code1;
        request.orderCode2 = code2;
        const ConsistencyResult result =
            checkConsistency(m_transport, gatewayUrl(m_config, GatewayService::ConsistencyCheck),
                             m_config.apiKey, m_config.userAgent, request);
        consistent = result.consistent;
        itemsXml = result.itemsXml;
    }

    if (!consistent) {
        // What the check found wrong is not shown: the red buttons say it.
        m_host.showConfigurationStatus(2);
        return;
    }
    const ItemsXmlArticle corrected = readItemsXml(itemsXml);
    // A different material from the check selects that article before the corrected codes are
    // written to the fields.
    if (corrected.matNo != rowPartNo) {
        m_host.selectProductByQuery(corrected.matNo, false);
        m_host.showArticleDetails();
    }
    m_host.setEditIds(corrected.orderCode1, corrected.orderCode2);
    m_host.showConfigurationStatus(1);
    m_host.updateConfigureCaption();
}

void ConfigurationCommands::btnCheckConfigurationClick()
{
    const QString oldCode1 = m_host.editId1();
    // Code2 counts only while its field is shown, both before and after.
    const QString oldCode2 = m_host.editId2Visible() ? m_host.editId2() : QString();
    const QString oldPartNo = m_host.shownPartNo();
    QString partNo = oldPartNo;

    // Offline, the optimal material is tried first, then the variant; when neither can be selected
    // the part number stays the old one. Online no query is made here.
    if (m_host.offline()) {
        const QString answer = queryMaterialInfo(QString(), oldCode1, oldCode2);
        if (!answer.contains(QLatin1String("ERROR"))) {
            QString found = answerValue(answer, "Optimal");
            if (!m_host.selectProductByQuery(found, false)) {
                found = answerValue(answer, "Variant");
                if (!m_host.selectProductByQuery(found, false))
                    found.clear();
            }
            if (!found.isEmpty()) {
                partNo = found;
                m_host.showArticleDetails();
            }
        }
    }

    // partNo is empty only when no part number was shown, which gives status 2 without a check.
    if (!partNo.isEmpty())
        checkCurrentConfiguration();
    else
        m_host.showConfigurationStatus(2);

    const QString newPartNo = m_host.shownPartNo();
    const QString newCode1 = m_host.editId1();
    const QString newCode2 = m_host.editId2Visible() ? m_host.editId2() : QString();
    // A changed part number is reported under column 2's header; changed codes alone under column
    // 1's; no change, no message.
    if (newPartNo != oldPartNo) {
        m_host.showInformation(m_host.columnHeader(2), QStringLiteral("\u2716 ") + oldPartNo +
                                                           QLatin1String(" - ") + pair(oldCode1, oldCode2) +
                                                           QStringLiteral("\r\n\u2714 ") + newPartNo +
                                                           QLatin1String(" - ") + pair(newCode1, newCode2));
    } else if (newCode1 != oldCode1 || newCode2 != oldCode2) {
        m_host.showInformation(m_host.columnHeader(1), QStringLiteral("\u2716 ") + oldPartNo +
                                                           QLatin1String("\r\n") + pair(oldCode1, oldCode2) +
                                                           QStringLiteral("\r\n\r\n\u2714 ") + newPartNo +
                                                           QLatin1String("\r\n") + pair(newCode1, newCode2));
    }
}

void ConfigurationCommands::btnConfigureClick()
{
    // Only the first code goes through configuratorOrderCode.
    const QString code1 = configuratorOrderCode(m_host.editId1());
    const QString code2 = m_host.editId2Visible() ? m_host.editId2() : QString();
    if (m_host.offline())
        configureOffline(code1, code2);
    else
        configureOnline(code1, code2);
}

void ConfigurationCommands::configureOffline(QString code1, QString code2)
{
    BusyScope busy;
    m_components.initOfflineConfigurator();
    code1 = withoutCodeGaps(code1);

    QString headMatNo;
    // The material query runs only with a focused row and a code under 15 characters; a
    // 20-character code goes to the configurator unchanged with no head material.
    if (m_host.focusedRow() && code1.size() < 15) {
        headMatNo = m_host.shownPartNo();
        // A numeric id1 is replaced by the shown type code, as the caption does.
        if (isInteger(m_host.editId1()))
            code1 = m_host.shownTypeCode();
        const QString answer = queryMaterialInfo(headMatNo, code1, code2);
        // An error answer clears both codes, so the configurator starts without them.
        if (answer.contains(QLatin1String("ERROR"))) {
            code1.clear();
            code2.clear();
        } else {
            headMatNo = answerValue(answer, "Optimal");
            code1 = answerValue(answer, "Part1");
            code2 = answerValue(answer, "Part2");
        }
    }

    buildOfflineCallXml(headMatNo, code2, code1);
    QString itemsXml;
    // On false the window is left untouched.
    if (!m_components.runOfflineConfigurator(m_offlineCallXml, itemsXml))
        return;
    const ItemsXmlArticle configured = readItemsXml(itemsXml);
    if (configured.matNo != m_host.shownPartNo())
        m_host.selectProductByQuery(configured.matNo, false);
    m_host.setEditIds(configured.orderCode1, configured.orderCode2);
    m_host.updateConfigureCaption();
    m_host.showArticleDetails();
    m_host.showConfigurationStatus(1);
}

void ConfigurationCommands::configureOnline(QString code1, QString code2)
{
    BusyScope busy;
    const QString answer = queryMaterialInfo(QString(), code1, code2);
    // An order identifier survives an error answer and is still handed to the web configurator.
    if (answer.contains(QLatin1String("ERROR")) && !isOrderId(code1)) {
        code1.clear();
        code2.clear();
    }
    QString partNo = answerValue(answer, "Optimal");
    // Without an optimal material the shown part number is configured.
    if (partNo.isEmpty())
        partNo = m_host.shownPartNo();

    // Checked after the query, so the query runs even when the view is missing.
    if (!m_view || !m_view->available()) {
        m_host.showWarning(
            QStringLiteral("Error"),
            QStringLiteral("Sorry, Configurator only works with the Qt WebEngine web control"));
        return;
    }
    const ConfigurationLanguage language = m_host.language();
    // Locale "en-ae_ae" gives language "EN" from its first two characters and country "AE" from
    // its last two.
    const WebConfiguratorResult result = runWebConfigurator(
        *m_view, 0, language.shopBaseUrl, partNo, code1, code2, language.shopLocale.left(2).toUpper(),
        language.shopLocale.right(2).toUpper(), language.salesOrg, QLatin1String(kWebCallerId));
    if (!result.success) {
        if (!result.errorText.isEmpty())
            m_host.showWarning(QStringLiteral("Exception"), result.errorText);
        return;
    }

    // An order identifier ends the command after showing it; no article is selected by it.
    if (isOrderId(result.code1)) {
        // After the refresh, which would otherwise take the identifier off the button again.
        m_host.showArticleDetails();
        m_host.showOrderIdOnAppquay(result.code1);
        m_host.showConfigurationStatus(1);
        return;
    }
    // Another product: selected by code1 among the filtered rows; failing that, an ordering-code
    // search on "code1;code2", or code1 alone when code2 is empty.
    if (result.productId != m_host.shownPartNo()) {
        if (m_host.selectProductByQuery(result.code1, true)) {
            m_host.setEditIds(result.code1, result.code2);
            m_host.showArticleDetails();
            m_host.showConfigurationStatus(1);
        } else {
            QString text = result.code1;
            if (!result.code2.isEmpty())
                text += u';' + result.code2;
            if (m_host.orderingCodeSearch(text))
                m_host.showConfigurationStatus(1);
        }
        return;
    }
    m_host.setEditIds(result.code1, result.code2);
    // The result is ignored, so this step does nothing when the key panel is hidden.
    m_host.selectSearchKeyWithCode(result.code1);
    m_host.showArticleDetails();
    m_host.showConfigurationStatus(1);
    m_host.updateConfigureCaption();
}

} // namespace kx
