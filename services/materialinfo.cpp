/*
 * Builds the XML request of the MIS material query from a fixed template, passes it either to the
 * gateway over an HttpTransport or to an offline callable, and returns the answer re-indented.
 * queryMaterialInfo drives the steps; failures do not propagate: requestMaterialInfo answers an
 * std::exception with an empty string and queryMaterialInfo with the text ERROR.
 */
#include "services/materialinfo.h"

#include "base/busyindicator.h"
#include "services/servicecall.h"
#include "services/serviceerrors.h"
#include "services/xmlutil.h"

namespace kx {

// The template is copied at construction; requested, part1 and part2 are applied to it only in
// buildMisRequestXml.
MisRequestXmlBuilder::MisRequestXmlBuilder() : templateXml(defaultTemplate()) {}

QString MisRequestXmlBuilder::defaultTemplate()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Envelope><Request><Value>Ordercode</Value><Value>Materials</Value>"
        "<Value>Characteristics</Value><Value>OrderProcess</Value></Request>"
        "<Data><Ordercode><Part1/><Part2/></Ordercode><Materials><Requested/></Materials></Data>"
        "</Envelope>");
}

QString MisRequestXmlBuilder::buildMisRequestXml() const
{
    pugi::xml_document document;
    if (!xml::load(document, templateXml, true))
        throw ServiceError(QStringLiteral("Invalid MIS request XML"));
    // A template that parses but has no Envelope root is refused before any node is set.
    if (!document.child("Envelope"))
        throw ServiceError(QStringLiteral("Invalid call XML, cannot update"));
    xml::setOrRemoveNode(document, QStringLiteral("/Envelope/Data/Materials/Requested"), requested);
    xml::setOrRemoveNode(document, QStringLiteral("/Envelope/Data/Ordercode/Part1"), part1);
    xml::setOrRemoveNode(document, QStringLiteral("/Envelope/Data/Ordercode/Part2"), part2);
    return xml::serialize(document);
}

QString requestMaterialInfo(HttpTransport& transport, const QString& url, const QString& key,
                            const QString& requestXml, const QString& userAgent)
{
    try {
        const HttpResponse response =
            transport.send(gatewayRequest(url, "application/xml", key, userAgent, requestXml.toUtf8()));
        // Any status but 200 raises MisError; a 200 body is returned as UTF-8 text without
        // checking that it is XML.
        if (response.status != 200)
            throw MisError(QLatin1String("MIS Error: ") + statusLine(response));
        return QString::fromUtf8(response.body);
    } catch (const std::exception&) {
        return {};
    }
}

QString formatXmlIndented(const QString& xmlText)
{
    // Blank text gives an empty string without parsing, so an empty answer is no XML error.
    if (xmlText.trimmed().isEmpty())
        return {};
    pugi::xml_document document;
    if (!xml::load(document, xmlText))
        throw ServiceError(QStringLiteral("Invalid XML"));
    return xml::serializeIndented(document);
}

QString queryMaterialInfo(HttpTransport& transport, const ServiceConfig& config, const QString& requested,
                          const QString& part1, const QString& part2, bool offline,
                          const OfflineMaterialInfo& offlineComponent)
{
    BusyScope busy;
    try {
        MisRequestXmlBuilder builder;
        builder.requested = requested;
        builder.part1 = part1;
        builder.part2 = part2;
        // The request is re-indented before use, so the offline callable and the gateway receive
        // the same text.
        const QString requestXml = formatXmlIndented(builder.buildMisRequestXml());
        QString answer;
        if (offline) {
            if (!offlineComponent)
                throw ServiceError(QStringLiteral("The offline material information is not available"));
            answer = offlineComponent(requestXml);
        } else {
            answer = requestMaterialInfo(transport, gatewayUrl(config, GatewayService::MaterialInfo),
                                         config.apiKey, requestXml);
        }
        // An answer that does not parse raises ServiceError here.
        return formatXmlIndented(answer);
    } catch (const std::exception&) {
        return QStringLiteral("ERROR");
    }
}

} // namespace kx
