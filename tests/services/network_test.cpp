// The network layer against real sockets: what goes over the wire, and how broken or missing
// answers end.

#include "gatewayserver.h"
#include "rawserver.h"
#include "services/configcheck.h"
#include "services/deliverydate.h"
#include "services/httptransport.h"
#include "services/materialinfo.h"
#include "services/orderid.h"
#include "services/pdhdatasheet.h"
#include "services/pdhmedia.h"
#include "services/serviceerrors.h"
#include "services/spareparts.h"

#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace kx {
namespace {

// Our header lines of a raw request, in order, without the ones Qt adds on its own.
QList<QByteArray> ownHeaderLines(const QByteArray& raw)
{
    QList<QByteArray> lines;
    // The header block ends at the first blank line. Each line still carries its trailing carriage
    // return, which trimmed() removes. If there were no blank line, indexOf would return -1 and
    // left(-1) would keep the whole array.
    const QList<QByteArray> all = raw.left(raw.indexOf("\r\n\r\n")).split('\n');
    for (const QByteArray& line : all) {
        // Names are compared lowercased, but the lines keep their case as sent, e.g.
        // "Content-type". A line without a colon, such as the request line, gives a name that
        // matches none of the four.
        const QByteArray name = line.left(line.indexOf(':')).toLower();
        if (name == "content-type" || name == "cache-control" || name == "authorization" ||
            name == "user-agent")
            lines.append(line.trimmed());
    }
    return lines;
}

QByteArray bodyOf(const QByteArray& raw)
{
    // The offset of 4 skips the CRLF CRLF pair that ends the headers.
    return raw.mid(raw.indexOf("\r\n\r\n") + 4);
}

TEST(NetworkTransport, DeliveryDateRequestOnTheWire)
{
    // A raw server answers 401 with a custom reason phrase. The error must carry the status and
    // the reason but not the key from the request.
    test::RawServer server("HTTP/1.1 401 Token Expired\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    NetworkTransport transport(5000);
    DeliveryDateRequest request(QStringLiteral("12345678"), QStringLiteral("EN"), QStringLiteral("0760"));
    // Adding one item gives the request a body to compare on the wire.
    request.addItem(QStringLiteral("1234567"), QString(), 500, 0, QString());
    try {
        request.execute(
            transport,
            QStringLiteral("http://127.0.0.1:%1/sales/sales-document/v1/order_simulate").arg(server.port()),
            QStringLiteral("Qh7TmLx2RbVn4KpZ8dWc3JfYs6NeA9Ug"), QString());
        FAIL();
    } catch (const ServiceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error retrieving delivery date: 401 Token Expired"));
        EXPECT_FALSE(e.message().contains(QStringLiteral("Qh7TmLx2")));
    }
    // The raw bytes the server received, request line included.
    const QByteArray raw = server.request();
    EXPECT_TRUE(raw.startsWith("POST /sales/sales-document/v1/order_simulate HTTP/1.1\r\n"));
    EXPECT_EQ(ownHeaderLines(raw),
              (QList<QByteArray>{"Content-type: application/json",
                                 "Authorization: Qh7TmLx2RbVn4KpZ8dWc3JfYs6NeA9Ug",
                                 // Qt always sends a user agent; ours is never among them.
                                 "User-Agent: Mozilla/5.0"}));
    // The body on the wire equals body() byte for byte, so the transport adds and re-encodes
    // nothing.
    EXPECT_EQ(bodyOf(raw), request.body());
}

TEST(NetworkTransport, ProductDataHubRequestOnTheWire)
{
    // The Content-Length of 25 matches the JSON body exactly. Its null article makes the datasheet
    // empty without any unit lookup.
    test::RawServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 25\r\nConnection: close\r\n\r\n{\"data\":{\"article\":null}}");
    NetworkTransport transport(5000);
    PdhUnitCache units;
    const PdhEndpoint endpoint{
        QStringLiteral("http://127.0.0.1:%1/apps/pim-data-hub/graphql").arg(server.port()),
        QStringLiteral("KEY"), QStringLiteral("Kestrix2026.[ENG];0A1B2C3D")};
    EXPECT_TRUE(getAttributesDatasheet(transport, units, endpoint, {QStringLiteral("A")},
                                       QStringLiteral("DE"), QStringLiteral("543210"))
                    .features.empty());
    const QByteArray raw = server.request();
    EXPECT_EQ(ownHeaderLines(raw),
              (QList<QByteArray>{"Content-type: application/json", "Cache-Control: no-cache",
                                 "Authorization: KEY", "User-Agent: Kestrix2026.[ENG];0A1B2C3D"}));
    const QByteArray body = bodyOf(raw);
    // The GraphQL body is hand-built JSON with CRLF line ends and leading commas, so it is checked
    // literally. articleId goes out as a number, not a string, and pageSize is 1000.
    EXPECT_TRUE(body.startsWith("{\r\n\"query\":\"query ArticleAttributes("));
    EXPECT_TRUE(body.endsWith(",\"operationName\":\"ArticleAttributes\"\r\n}\r\n"));
    EXPECT_TRUE(
        body.contains("\r\n,\"variables\":{\r\n\"attributeNames\":[\"A\"]\r\n,\"articleId\":543210\r\n"
                      ",\"lang\":\"DE\"\r\n,\"pageSize\":1000\r\n}\r\n"));
}

// Every service against a gateway that misbehaves, each with a short time-out.
class FaultyGatewayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own gateway that checks for the key KEY. start(0) lets the system
        // pick a free port and returns it, with 0 or less meaning failure.
        gateway::GatewayOptions options;
        options.key = QStringLiteral("KEY");
        server = std::make_unique<gateway::GatewayServer>(options);
        const int port = server->start(0);
        ASSERT_GT(port, 0);
        config.gatewayUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
        // The web-server URL points at the same gateway, with a trailing slash, so the spare-parts
        // calls reach it too.
        config.webServerUrl = config.gatewayUrl + QLatin1Char('/');
        config.apiKey = QStringLiteral("KEY");
        // 400 ms keeps the silent-fault test short and gives the "0.4 s" in its expected messages.
        config.timeoutMs = 400;
    }

    // Runs a call and returns the message of the error it raised, checking its class.
    template <typename Error> QString errorOf(const std::function<void()>& call)
    {
        // The Error handler must come before std::exception, because a derived error would
        // otherwise land in the wrong-class branch. A call that returns normally is also a
        // failure.
        try {
            call();
        } catch (const Error& e) {
            return e.message();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "wrong error class: " << e.what();
            return {};
        }
        ADD_FAILURE() << "no error";
        return {};
    }

    ServiceConfig config;
    std::unique_ptr<gateway::GatewayServer> server;
};

TEST_F(FaultyGatewayTest, NoAnswerEndsWithEachServicesTransportError)
{
    // Silent: the gateway accepts the connection and never answers, so only the time-out ends the
    // call.
    server->setFault(gateway::Fault::Silent, 0);
    NetworkTransport transport(config.timeoutMs);
    PdhUnitCache units;
    DeliveryDateRequest delivery(QStringLiteral("1"), QStringLiteral("EN"), QStringLiteral("2"));
    delivery.addItem(QStringLiteral("1"), QString(), 1, 0, QString());
    // Status 0 and the time-out text that every service's message must end with. The 400 ms are
    // shown as 0.4 s.
    const QString tail = QStringLiteral("0 No answer within 0.4 s");

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(errorOf<ServiceError>([&] {
                  delivery.execute(transport, gatewayUrl(config, GatewayService::DeliveryDate), config.apiKey,
                                   {});
              }),
              QStringLiteral("Error retrieving delivery date: ") + tail);
    // The timer runs only around the first call. Staying under 3 s shows the 400 ms limit is
    // applied rather than some longer default.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(errorOf<ServiceError>([&] {
                  resolveOrderId(transport, gatewayUrl(config, GatewayService::OrderId), config.apiKey,
                                 QStringLiteral("C1234"));
              }),
              QStringLiteral("Error retrieving ItemsXML for order ID C1234: ") + tail);
    EXPECT_EQ(errorOf<ServiceError>([&] {
                  checkConsistency(transport, gatewayUrl(config, GatewayService::ConsistencyCheck),
                                   config.apiKey, {}, ConsistencyRequest{});
              }),
              QStringLiteral("Config check error: ") + tail);
    EXPECT_EQ(errorOf<PdhDatasheetError>([&] {
                  getTopFeatureDatasheet(transport, units, pdhEndpoint(config), QStringLiteral("EN"),
                                         QStringLiteral("543210"));
              }),
              QStringLiteral("Error retrieving datasheet from DID OzarEzu: HTTP request failed: ") + tail);
    EXPECT_EQ(errorOf<PdhMediaAssetsError>([&] {
                  getArticlePdfs(transport, pdhEndpoint(config), QStringLiteral("EN"),
                                 QStringLiteral("543210"));
              }),
              QStringLiteral("Error retrieving media assets from DID OzarEzu: HTTP request failed: ") + tail);
    // Material info and the product key do not throw on transport failure: one gives an empty
    // string, the other an empty optional.
    EXPECT_EQ(requestMaterialInfo(transport, gatewayUrl(config, GatewayService::MaterialInfo), config.apiKey,
                                  QStringLiteral("<Envelope/>")),
              QString());
    EXPECT_FALSE(requestProductKey(transport, config, QStringLiteral("0123456789B")).has_value());
}

TEST_F(FaultyGatewayTest, BrokenAnswersGiveTheServicesErrors)
{
    // The long time-out lets every broken answer arrive instead of ending as a time-out.
    NetworkTransport transport(5000);
    // Each call builds a fresh request, so no state carries over from one fault to the next.
    const auto deliveryError = [&] {
        DeliveryDateRequest request(QStringLiteral("1"), QStringLiteral("EN"), QStringLiteral("2"));
        request.addItem(QStringLiteral("1234567"), QString(), 1, 0, QString());
        return errorOf<ServiceError>([&] {
            request.execute(transport, gatewayUrl(config, GatewayService::DeliveryDate), config.apiKey, {});
        });
    };
    const struct
    {
        gateway::Fault fault;
        QString prefix;
    } cases[] = {
        {gateway::Fault::Status500,
         QStringLiteral("Error retrieving delivery date: 500 Internal Server Error")},
        {gateway::Fault::Status400, QStringLiteral("Error retrieving delivery date: 400 Bad Request")},
        {gateway::Fault::Close, QStringLiteral("Error retrieving delivery date: 0 ")},
        {gateway::Fault::Malformed,
         QStringLiteral("Error processing Delivery Date service result: {\"ITEMS\"")},
        // Qt refuses to inflate a compressed 10 MB answer of one repeated byte.
        {gateway::Fault::Huge, QStringLiteral("Error retrieving delivery date: 0 Decompression failed")},
        {gateway::Fault::BadUtf8,
         QStringLiteral("Error processing Delivery Date service result: {\"status\"")},
    };
    for (const auto& c : cases) {
        server->setFault(c.fault, 0);
        const QString message = deliveryError();
        // Only prefixes are compared, because the rest holds the start of the answer or Qt's
        // wording.
        EXPECT_TRUE(message.startsWith(c.prefix))
            << static_cast<int>(c.fault) << ": " << message.left(200).toStdString();
        // A huge answer must be cut before it goes into the message, not quoted whole.
        EXPECT_LT(message.size(), 20000) << "a huge answer must not flood the message";
    }

    // Malformed JSON must raise the specific DeliveryDateError. Any other class escapes the
    // handler and fails the test.
    server->setFault(gateway::Fault::Malformed, 0);
    try {
        DeliveryDateRequest request(QStringLiteral("1"), QStringLiteral("EN"), QStringLiteral("2"));
        request.addItem(QStringLiteral("1"), QString(), 1, 0, QString());
        request.execute(transport, gatewayUrl(config, GatewayService::DeliveryDate), config.apiKey, {});
        FAIL();
    } catch (const DeliveryDateError&) {
    }
}

TEST_F(FaultyGatewayTest, WrongKeyIsRejected)
{
    NetworkTransport transport(5000);
    // A key the gateway does not know gives its 401 under the order-ID prefix.
    EXPECT_EQ(errorOf<ServiceError>([&] {
                  resolveOrderId(transport, gatewayUrl(config, GatewayService::OrderId),
                                 QStringLiteral("WRONG"), QStringLiteral("C1234"));
              }),
              QStringLiteral("Error retrieving ItemsXML for order ID C1234: 401 Unauthorized"));
    // The spare-parts paths belong to the web server and need no key.
    ServiceConfig noKey = config;
    // With the key cleared, the product-key lookup still succeeds, so it sends no key the gateway
    // checks.
    noKey.apiKey.clear();
    EXPECT_TRUE(requestProductKey(transport, noKey, QStringLiteral("0123456789B")).has_value());
}

TEST_F(FaultyGatewayTest, SlowAnswerWithinTheTimeOutArrives)
{
    // The gateway delays its answer by the given amount, and the 3 s transport limit lets it
    // arrive and be parsed.
    server->setFault(gateway::Fault::Slow, 150);
    NetworkTransport transport(3000);
    EXPECT_EQ(resolveOrderId(transport, gatewayUrl(config, GatewayService::OrderId), config.apiKey,
                             QStringLiteral("C12345-250"))
                  .stroke,
              QStringLiteral("250"));
}

// Every request carries the key, so a redirect is followed only to the host it was sent to.
TEST(NetworkTransportRedirects, FollowedOnTheSameHostOnly)
{
    httplib::Server server;
    std::atomic<int> keyed{0};
    server.Post("/moved", [](const httplib::Request&, httplib::Response& response) {
        // 302: the usual redirect, after which the call goes on as GET.
        response.set_redirect("/here", 302);
    });
    // The port is only known after binding, so the handler below captures it by reference.
    int port = 0;
    server.Post("/elsewhere", [&port](const httplib::Request&, httplib::Response& response) {
        // localhost reaches the same server, but the host name differs from 127.0.0.1. The
        // transport therefore treats it as another host: hosts are compared by name, not by
        // address.
        response.set_redirect("http://localhost:" + std::to_string(port) + "/here", 302);
    });
    server.Get("/here", [&keyed](const httplib::Request& request, httplib::Response& response) {
        if (request.get_header_value("Authorization") == "KEY")
            ++keyed;
        response.set_content("{}", "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // listen_after_bind blocks until stop(), so it runs on its own thread. stop() must come before
    // join() at the end, or join() never returns.
    std::thread thread([&server] { server.listen_after_bind(); });

    NetworkTransport transport(5000);
    const auto post = [&](const char* path) {
        HttpRequest request;
        request.url = QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path));
        request.headers = {{"Authorization", "KEY"}, {"Connection", "close"}};
        request.body = "{}";
        return transport.send(request);
    };
    const HttpResponse same = post("/moved");
    EXPECT_EQ(same.status, 200);
    EXPECT_EQ(same.body, QByteArray("{}"));
    // One keyed request reached /here, so the key was carried across the same-host redirect.
    EXPECT_EQ(keyed.load(), 1);

    const HttpResponse other = post("/elsewhere");
    // A refused redirect is reported as status 0 with the target in the reason text, and nothing
    // reaches /here.
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.statusText, QStringLiteral("Redirect refused: http://localhost:%1/here").arg(port));
    EXPECT_EQ(keyed.load(), 1) << "the key went to the other host";

    // Without credentials nothing is at stake: a download may move to another host.
    HttpRequest download;
    download.method = "POST";
    download.url = QStringLiteral("http://127.0.0.1:%1/elsewhere").arg(port);
    download.headers = {{"Connection", "close"}};
    // Without an Authorization header the cross-host redirect is followed and /here answers.
    const HttpResponse moved = transport.send(download);
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(moved.body, QByteArray("{}"));

    // An account in the address (the CAD-configuration service's) is a credential too.
    download.credentialsInUrl = true;
    const HttpResponse account = transport.send(download);
    EXPECT_EQ(account.status, 0);
    EXPECT_TRUE(account.statusText.startsWith(QLatin1String("Redirect refused: "))) << account.statusText.toStdString();

    server.stop();
    thread.join();
}

} // namespace
} // namespace kx
