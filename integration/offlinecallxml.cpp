/*
 * Builds the call XML for the offline configurator. It loads a template, either a previous call or
 * the embedded resource, writes the head material, order codes, knowledge base, view, country and
 * language into fixed paths, and serialises the result. buildOfflineCallXml fills the builder from
 * the shop country path and hands the result to formatXmlIndented.
 */
#include "integration/offlinecallxml.h"

#include "catalogue/builddata.h"
#include "cppofflinecallxmltemplate.h"
#include "services/materialinfo.h"
#include "services/serviceerrors.h"
#include "services/xmlutil.h"

namespace kx {

OfflineCallXmlBuilder::OfflineCallXmlBuilder(const QString& templateXml)
    : m_template(templateXml.isEmpty() ? resourceTemplate() : templateXml)
{}

QString OfflineCallXmlBuilder::resourceTemplate()
{
    return QString::fromUtf8(kCppOfflineCallXmlTemplate);
}

QString OfflineCallXmlBuilder::buildCallXml() const
{
    pugi::xml_document document;
    // A template that does not parse, or whose root is not the call element, throws before any
    // field is written.
    if (!xml::load(document, m_template, true))
        throw ServiceError(QStringLiteral("Invalid call XML"));
    if (!document.child("Y25VPC_EXT_CONF_CALL"))
        throw ServiceError(QStringLiteral("Invalid call XML, cannot update"));
    const QString item = QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/");
    const QString infos = QStringLiteral("/Y25VPC_EXT_CONF_CALL/SY_INFOS/");
    xml::setOrRemoveNode(document, item + QLatin1String("HEADMATNO"), headMatNo);
    xml::setOrRemoveNode(document, item + QLatin1String("ORDERCODE_01"), orderCode1);
    xml::setOrRemoveNode(document, item + QLatin1String("ORDERCODE_02"), orderCode2);
    xml::setOrRemoveNode(document, item + QLatin1String("CONFIG_CONTROL/KNOWLEDGEBASE"), knowledgeBase);
    xml::setOrRemoveNode(document, item + QLatin1String("CONFIG_CONTROL/VIEW"), view);
    xml::setOrRemoveNode(document, infos + QLatin1String("COUNTRY"), country);
    xml::setOrRemoveNode(document, infos + QLatin1String("LANGUAGE_GUI"), languageGui);
    return xml::serialize(document);
}

QString configuratorOrderCode(const QString& orderCode1)
{
    if (orderCode1 == QLatin1String(builddata::kConfiguratorReplacedTypeCode))
        return QString::fromLatin1(builddata::kConfiguratorReplacementTypeCode);
    return orderCode1;
}

QString withoutCodeGaps(QString orderCode1)
{
    // The order matters: "...-" goes before "...", so "AB...-12" becomes "AB12" rather than
    // "AB-12".
    return orderCode1.remove(QLatin1String("...-")).remove(QLatin1String("...")).remove(QLatin1String("   "));
}

QString buildOfflineCallXml(const QString& previousCallXml, const QString& headMatNo,
                            const QString& orderCode2, const QString& orderCode1,
                            const QString& shopCountryPath)
{
    OfflineCallXmlBuilder builder(previousCallXml);
    builder.headMatNo = headMatNo;
    builder.orderCode1 = configuratorOrderCode(orderCode1);
    builder.orderCode2 = orderCode2;
    // knowledgeBase and view are left empty here. Country and language are the path's first and
    // last two characters: "ae/en" gives "ae" and "en".
    builder.country = shopCountryPath.left(2);
    builder.languageGui = shopCountryPath.right(2);
    return formatXmlIndented(builder.buildCallXml());
}

} // namespace kx
