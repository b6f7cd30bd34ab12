/*
 * Tests getArticlePdfs against a fake transport that returns canned media-asset pages. mediaNode
 * and mediaPage shape those answers, and files flattens the result into "type:file" strings for
 * comparison. The cases cover choosing one language per type across paged answers and sending the
 * cursor for the second page. They also cover how language, HTTP and JSON failures surface as
 * PdhMediaAssetsError messages.
 */
#include "fakehttp.h"
#include "pdhfixtures.h"
#include "services/pdhmedia.h"
#include "services/serviceerrors.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

using namespace test;

// Only the URL and the key are filled; the third field is an empty string.
const PdhEndpoint kEndpoint{QStringLiteral("http://gw/apps/pim-data-hub/graphql"), QStringLiteral("KEY"),
                            QString()};

QJsonObject mediaNode(const char* type, const char* language, const char* file)
{
    return QJsonObject{
        {QStringLiteral("type"), QString::fromUtf8(type)},
        {QStringLiteral("mediaAssetId"), 7},
        {QStringLiteral("language"), QString::fromUtf8(language)},
        {QStringLiteral("mediaAsset"),
         QJsonObject{{QStringLiteral("description"), QStringLiteral("d")},
                     {QStringLiteral("fileName"), QString::fromUtf8(file)},
                     {QStringLiteral("urlGenerator"),
                      QJsonObject{{QStringLiteral("url"),
                                   QString(QStringLiteral("https://media/") + QString::fromUtf8(file))}}}}}};
}

// Uses the same paging wrapper as attributesPage, but under
// data.articleMediaAssetLanguageSpecifics.
QByteArray mediaPage(const QJsonArray& nodes, bool hasNext = false, const QString& cursor = {})
{
    return json(
        QJsonObject{{QStringLiteral("data"),
                     QJsonObject{{QStringLiteral("articleMediaAssetLanguageSpecifics"),
                                  QJsonObject{{QStringLiteral("nodes"), nodes},
                                              {QStringLiteral("pageInfo"), pageInfo(hasNext, cursor)}}}}}});
}

// Keeps the result order, so a comparison checks both which assets were kept and their sequence.
QStringList files(const std::vector<PdhMediaAsset>& assets)
{
    QStringList names;
    for (const PdhMediaAsset& asset : assets)
        names.append(asset.assetType + QLatin1Char(':') + asset.fileName);
    return names;
}

// FR is requested and DATA_SHEET is offered in DE, EN, FR and IT; only ds_fr.pdf is expected.
// MANUAL has two DE entries, and only the first, man_de.pdf, appears. The COMPLETE_DOCUMENTATION
// node with language XX is left out without raising an error.
TEST(ArticlePdfs, KeepsBestLanguagePerTypeAndSkipsCompleteDocumentation)
{
    FakeTransport transport;
    transport.answer(mediaPage(
        QJsonArray{mediaNode("COMPLETE_DOCUMENTATION_DE", "XX", "all.pdf"),
                   mediaNode("DATA_SHEET", "DE", "ds_de.pdf"), mediaNode("DATA_SHEET", "EN", "ds_en.pdf"),
                   mediaNode("DATA_SHEET", "FR", "ds_fr.pdf"), mediaNode("DATA_SHEET", "IT", "ignored.pdf"),
                   mediaNode("MANUAL", "DE", "man_de.pdf"), mediaNode("MANUAL", "DE", "man_de2.pdf")},
        true, QStringLiteral("p2")));
    // The second page, fetched with cursor p2, adds an EN manual that is expected as a separate
    // entry after the first page's results.
    transport.answer(mediaPage(QJsonArray{mediaNode("MANUAL", "EN", "man_en.pdf")}));
    const std::vector<PdhMediaAsset> assets =
        getArticlePdfs(transport, kEndpoint, QStringLiteral("FR"), QStringLiteral("543210"));
    // Each page selects on its own, so the manual appears once per page.
    EXPECT_EQ(files(assets),
              (QStringList{QStringLiteral("DATA_SHEET:ds_fr.pdf"), QStringLiteral("MANUAL:man_de.pdf"),
                           QStringLiteral("MANUAL:man_en.pdf")}));
    EXPECT_EQ(assets[0].url, QStringLiteral("https://media/ds_fr.pdf"));
    // Two requests show that the client followed hasNextPage exactly once and stopped when the
    // second page reported false.
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_TRUE(transport.requests[0].body.contains("\"operationName\":\"ArticlePdfs\""));
    EXPECT_TRUE(transport.requests[1].body.contains("\"cursor\":\"p2\""));
}

// Each try block queues one answer and expects the call to throw before FAIL is reached.
TEST(ArticlePdfs, UnexpectedLanguageAndTransportErrors)
{
    FakeTransport transport;
    // DE is requested but only EN and FR sheets are offered. EN passes, and the expected message
    // names FR as the unexpected language.
    transport.answer(mediaPage(
        QJsonArray{mediaNode("DATA_SHEET", "EN", "a.pdf"), mediaNode("DATA_SHEET", "FR", "b.pdf")}));
    try {
        getArticlePdfs(transport, kEndpoint, QStringLiteral("DE"), QStringLiteral("1"));
        FAIL();
    } catch (const PdhMediaAssetsError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Error retrieving media assets from DID OzarEzu: Unexpected language: FR"));
    }

    // A 500 with an empty body must surface the status code and reason phrase inside the
    // media-assets message.
    transport.answer("", 500, QStringLiteral("Internal Server Error"));
    try {
        getArticlePdfs(transport, kEndpoint, QStringLiteral("DE"), QStringLiteral("1"));
        FAIL();
    } catch (const PdhMediaAssetsError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error retrieving media assets from DID OzarEzu: HTTP request "
                                              "failed: 500 Internal Server Error"));
    }

    // A node with only a type and no mediaAsset must fail JSON processing. Only the message prefix
    // is checked, because the detail text comes from the parser.
    transport.answer(R"({"data":{"articleMediaAssetLanguageSpecifics":{"nodes":[{"type":"X"}]}}})");
    try {
        getArticlePdfs(transport, kEndpoint, QStringLiteral("DE"), QStringLiteral("1"));
        FAIL();
    } catch (const PdhMediaAssetsError& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Error retrieving media assets from DID OzarEzu: Error processing JSON: ")));
    }
}

} // namespace
} // namespace kx
