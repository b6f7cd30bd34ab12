#include "gatewayserver.h"

#include "sampledata.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <pugixml.hpp>
#include <sstream>

namespace kx::gateway {

namespace {

// Content type of the JSON answers, of the canned fault bodies, and of the endless stream when the
// real answer was not a document.
constexpr char kJson[] = "application/json";

// The program escapes apostrophes as \' , which strict JSON does not know; a real gateway
// tolerates it, so this one does too.
QJsonObject lenientJsonObject(const std::string& body)
{
    // Builds a copy of the body that differs only where a backslash precedes an apostrophe, then
    // hands it to Qt's JSON parser. A body that still fails to parse, or whose top level is not an
    // object, yields an empty object, which callers then read as missing fields.
    std::string cleaned;
    cleaned.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        // A backslash with a following character copies the pair as one unit and skips past it, so
        // in \\' the first backslash escapes the second and the apostrophe stays plain. Only \'
        // loses its backslash, turning it\'s into it's. A backslash as the last byte falls through
        // and is kept.
        if (body[i] == '\\' && i + 1 < body.size()) {
            if (body[i + 1] != '\'')
                cleaned += body[i];
            cleaned += body[++i];
            continue;
        }
        cleaned += body[i];
    }
    return QJsonDocument::fromJson(QByteArray::fromStdString(cleaned)).object();
}

// Compact form: the whole answer on one line, no indentation.
std::string toJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Reads the text of the first node an XPath selects. When nothing matches, pugixml hands back an
// empty node whose child value is an empty string, so callers test isEmpty rather than presence.
QString text(const pugi::xml_document& document, const char* xpath)
{
    return QString::fromUtf8(document.select_node(xpath).node().child_value());
}

// Builds the items XML of a configured article after an XML declaration: the material number, both
// ordering codes, and a HUB attribute only when the article carries a stroke. CheckConsistency
// passes an empty stroke, so its items XML never has the external-configuration part.
QString itemsXml(const SampleConfiguredArticle& article)
{
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto item = document.append_child("Items").append_child("Item_Norvane");
    item.append_child("MatNo").text().set(article.matNo.toUtf8().constData());
    auto sap = item.append_child("SAP_Configuration");
    sap.append_child("OrderCode_01").text().set(article.orderCode1.toUtf8().constData());
    sap.append_child("OrderCode_02").text().set(article.orderCode2.toUtf8().constData());
    // Without a stroke, the whole External_Configuration branch is left out rather than written
    // empty.
    if (!article.stroke.isEmpty()) {
        auto attribute = item.append_child("External_Configuration")
                             .append_child("ConfigAttributes")
                             .append_child("ConfigAttribute");
        attribute.append_child("Name").text().set("HUB");
        attribute.append_child("Values").append_child("Value").append_child("ID").text().set(
            article.stroke.toUtf8().constData());
    }
    // Saving with an empty indent and format_raw writes no line breaks between elements, so the
    // XML is one line.
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

// Language-specific block used throughout the GraphQL answers: a nodes array with an EN entry
// followed by a DE entry, each holding its text under the given field name (longText, value or
// name).
QJsonObject languageNodes(const char* field, const QString& en, const QString& de)
{
    return QJsonObject{
        {QStringLiteral("nodes"),
         QJsonArray{
             QJsonObject{{QStringLiteral("language"), QStringLiteral("EN")}, {QLatin1String(field), en}},
             QJsonObject{{QStringLiteral("language"), QStringLiteral("DE")}, {QLatin1String(field), de}}}}};
}

// The cursor is the next offset prefixed with o, so a next page starting at 8 is "o8". On the last
// page endCursor is JSON null, which tells a client to stop.
QJsonObject pageInfo(bool hasNext, int nextOffset)
{
    return QJsonObject{{QStringLiteral("hasNextPage"), hasNext},
                       {QStringLiteral("endCursor"), hasNext
                                                         ? QJsonValue(QStringLiteral("o%1").arg(nextOffset))
                                                         : QJsonValue(QJsonValue::Null)}};
}

// Reverses pageInfo's cursor, so "o8" gives 8. A missing cursor, one without the o prefix, or a
// tail that is not a number gives 0. A negative number such as "o-3" is clamped to 0, so a bad
// cursor restarts at the first page.
int cursorOffset(const QJsonObject& variables)
{
    const QString cursor = variables.value(QStringLiteral("cursor")).toString();
    return cursor.startsWith(QLatin1Char('o')) ? std::max(0, cursor.mid(1).toInt()) : 0;
}

// Pages of at most a few nodes, so that every client really pages.
QJsonArray pageOf(const QJsonArray& all, int offset, int pageSize, bool& hasNext, int& nextOffset)
{
    // The requested size is forced into 1..4: a missing or zero pageSize gives 1, and 50 gives 4.
    const int size = std::clamp(pageSize, 1, 4);
    QJsonArray page;
    // Copies from offset up to the page size and stops early at the end; an offset past the end
    // gives an empty page with hasNext false.
    for (int i = offset; i < all.size() && i < offset + size; ++i)
        page.append(all.at(i));
    // nextOffset advances by the full page size even on a short page. Example: with 10 nodes,
    // offset 8 and size 4, entries 8 and 9 are returned, nextOffset is 12 and hasNext is false.
    // From offset 4 the page is 4..7 and the next cursor is "o8".
    nextOffset = offset + size;
    hasNext = nextOffset < all.size();
    return page;
}

// Wraps a result in the top-level data member of a successful GraphQL answer.
QJsonObject graphQlData(const QJsonObject& data)
{
    return QJsonObject{{QStringLiteral("data"), data}};
}

// Flattens an article's features into one node per feature value, then pages that list. found
// tells the caller whether the article exists at all, because an unknown article and an empty
// attribute list are answered differently.
QJsonObject attributeNodes(const QJsonObject& variables, const QString& query, bool& found)
{
    const int articleId = variables.value(QStringLiteral("articleId")).toInt();
    const QString language = variables.value(QStringLiteral("lang")).toString();
    const auto features = sampleFeatures(articleId, language);
    // found is set before the early return, so the caller sees false for an unknown article; the
    // empty object returned then goes unused.
    found = features.has_value();
    QJsonArray nodes;
    if (!features)
        return {};
    // Filtering depends on whether the query text declares the $attributeNames variable, not on
    // whether the variable is present. Without it in the query, an attributeNames list in the
    // variables is ignored.
    const bool filtered = query.contains(QLatin1String("$attributeNames"));
    QStringList names;
    for (const QJsonValue& name : variables.value(QStringLiteral("attributeNames")).toArray())
        names.append(name.toString());
    // Numbered from 1 across all features before paging, so a value keeps the same sequence on
    // every page. With the filter active, only the remaining features are counted.
    int sequence = 0;
    for (const SampleFeature& feature : *features) {
        if (filtered && !names.contains(feature.uniqueName))
            continue;
        // Any data type other than the exact text STRING counts as numeric.
        const bool numeric = feature.dataType != QLatin1String("STRING");
        for (const SampleFeature::Value& value : feature.values) {
            QJsonObject node;
            node.insert(QStringLiteral("attributeValueSequence"), ++sequence);
            // Numeric values carry their number here and no classificationValue. Text values carry
            // null here and their text in classificationValue below.
            node.insert(QStringLiteral("attributeValue"),
                        numeric ? QJsonValue(value.number) : QJsonValue(QJsonValue::Null));
            node.insert(QStringLiteral("attributeValueMax"),
                        value.max ? QJsonValue(*value.max) : QJsonValue(QJsonValue::Null));
            node.insert(QStringLiteral("deviantUnit"), value.deviantUnit.isEmpty()
                                                           ? QJsonValue(QJsonValue::Null)
                                                           : QJsonValue(value.deviantUnit));
            // deviantUnitMax repeats the deviant unit only for a range, that is, when both a
            // deviant unit and a maximum exist.
            node.insert(QStringLiteral("deviantUnitMax"), value.deviantUnit.isEmpty() || !value.max
                                                              ? QJsonValue(QJsonValue::Null)
                                                              : QJsonValue(value.deviantUnit));
            // The characteristic is repeated in full on every value node of the feature;
            // multiValued is true when the feature has more than one value.
            node.insert(QStringLiteral("classificationCharacteristic"),
                        QJsonObject{{QStringLiteral("languageSpecific"),
                                     languageNodes("longText", feature.captionEn, feature.captionDe)},
                                    {QStringLiteral("name"), feature.uniqueName},
                                    {QStringLiteral("multiValued"), feature.values.size() > 1},
                                    {QStringLiteral("order"), feature.order},
                                    {QStringLiteral("dataType"), feature.dataType},
                                    {QStringLiteral("baseUnitId"), feature.baseUnit.isEmpty()
                                                                       ? QJsonValue(QJsonValue::Null)
                                                                       : QJsonValue(feature.baseUnit)}});
            // For text values, the id reuses the node's sequence number and the unique name is the
            // feature name with _V appended.
            node.insert(QStringLiteral("classificationValue"),
                        numeric
                            ? QJsonValue(QJsonValue::Null)
                            : QJsonValue(QJsonObject{{QStringLiteral("id"), sequence},
                                                     {QStringLiteral("languageSpecific"),
                                                      languageNodes("value", value.textEn, value.textDe)},
                                                     {QStringLiteral("uniqueName"),
                                                      QString(feature.uniqueName + QStringLiteral("_V"))}}));
            nodes.append(node);
        }
    }
    bool hasNext = false;
    int nextOffset = 0;
    // Paging happens last, over the complete filtered list, so pageSize and cursor count value
    // nodes, not features.
    const QJsonArray page = pageOf(nodes, cursorOffset(variables),
                                   variables.value(QStringLiteral("pageSize")).toInt(), hasNext, nextOffset);
    return QJsonObject{{QStringLiteral("nodes"), page},
                       {QStringLiteral("pageInfo"), pageInfo(hasNext, nextOffset)}};
}

// Dispatches on operationName alone; only ArticleAttributes looks at the query text, for its
// filter. status keeps the caller's value except for an unknown operation, which sets 400.
QJsonObject answerGraphQl(const QJsonObject& request, int& status, const QString& mediaBase)
{
    const QString operation = request.value(QStringLiteral("operationName")).toString();
    const QString query = request.value(QStringLiteral("query")).toString();
    const QJsonObject variables = request.value(QStringLiteral("variables")).toObject();
    const int articleId = variables.value(QStringLiteral("articleId")).toInt();
    const QString language = variables.value(QStringLiteral("lang")).toString();

    if (operation == QLatin1String("ArticleTopFeatures")) {
        // Top features are always looked up in EN, whatever lang the call sends; only their unique
        // names and sorting go into the answer.
        const auto features = sampleFeatures(articleId, QStringLiteral("EN"));
        // An unknown article is answered with article null, not with an error.
        if (!features)
            return graphQlData(QJsonObject{{QStringLiteral("article"), QJsonValue::Null}});
        std::vector<SampleFeature> top;
        // Only features with a positive topSorting count as top features, listed in ascending
        // topSorting order.
        std::copy_if(features->begin(), features->end(), std::back_inserter(top),
                     [](const SampleFeature& f) { return f.topSorting > 0; });
        std::sort(top.begin(), top.end(),
                  [](const SampleFeature& a, const SampleFeature& b) { return a.topSorting < b.topSorting; });
        QJsonArray nodes;
        for (const SampleFeature& feature : top)
            nodes.append(QJsonObject{{QStringLiteral("sorting"), feature.topSorting},
                                     {QStringLiteral("uniqueName"), feature.uniqueName}});
        // The answer nests the top attributes under article.products.nodes, with exactly one
        // product.
        const QJsonObject product{
            {QStringLiteral("product"),
             QJsonObject{{QStringLiteral("topAttributes"), QJsonObject{{QStringLiteral("nodes"), nodes}}}}}};
        return graphQlData(
            QJsonObject{{QStringLiteral("article"),
                         QJsonObject{{QStringLiteral("products"),
                                      QJsonObject{{QStringLiteral("nodes"), QJsonArray{product}}}}}}});
    }
    if (operation == QLatin1String("ArticleAttributes")) {
        bool found = false;
        const QJsonObject attributes = attributeNodes(variables, query, found);
        // An unknown article gives article null, while an article whose filter removes every
        // feature still gets an empty attributes page.
        if (!found)
            return graphQlData(QJsonObject{{QStringLiteral("article"), QJsonValue::Null}});
        return graphQlData(QJsonObject{
            {QStringLiteral("article"), QJsonObject{{QStringLiteral("attributes"), attributes}}}});
    }
    // Answers with the whole unit table, paged like the attributes; the two temperature fields are
    // always null.
    if (operation == QLatin1String("Units")) {
        QJsonArray all;
        // A unit without a base unit reports baseUnit as null.
        for (const SampleUnit& unit : sampleUnits())
            all.append(QJsonObject{
                {QStringLiteral("baseUnit"),
                 unit.baseUnit.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(unit.baseUnit)},
                {QStringLiteral("conversionFactor"), unit.factor},
                {QStringLiteral("id"), unit.id},
                {QStringLiteral("temperatureConversion"), QJsonValue::Null},
                {QStringLiteral("unitOfTemperature"), QJsonValue::Null},
                {QStringLiteral("languageSpecific"), languageNodes("name", unit.nameEn, unit.nameDe)}});
        bool hasNext = false;
        int nextOffset = 0;
        const QJsonArray page =
            pageOf(all, cursorOffset(variables), variables.value(QStringLiteral("pageSize")).toInt(), hasNext,
                   nextOffset);
        return graphQlData(
            QJsonObject{{QStringLiteral("units"),
                         QJsonObject{{QStringLiteral("nodes"), page},
                                     {QStringLiteral("pageInfo"), pageInfo(hasNext, nextOffset)}}}});
    }
    // Lists the article's documents in the requested language. Ids are numbered from 1 within this
    // answer only, and the list is never paged.
    if (operation == QLatin1String("ArticlePdfs")) {
        QJsonArray nodes;
        int id = 0;
        // Each URL is mediaBase plus the file name, so it points back at this server's /media/
        // route.
        for (const SampleMedia& media : sampleMedia(articleId, language)) {
            nodes.append(
                QJsonObject{{QStringLiteral("type"), media.type},
                            {QStringLiteral("mediaAssetId"), ++id},
                            {QStringLiteral("language"), media.language},
                            {QStringLiteral("mediaAsset"),
                             QJsonObject{{QStringLiteral("description"), media.description},
                                         {QStringLiteral("fileName"), media.fileName},
                                         {QStringLiteral("urlGenerator"),
                                          QJsonObject{{QStringLiteral("url"),
                                                       QString(mediaBase + media.fileName)}}}}}});
        }
        // pageInfo(false, 0) gives hasNextPage false and a null endCursor, so clients fetch only
        // this one page.
        return graphQlData(QJsonObject{{QStringLiteral("articleMediaAssetLanguageSpecifics"),
                                        QJsonObject{{QStringLiteral("nodes"), nodes},
                                                    {QStringLiteral("pageInfo"), pageInfo(false, 0)}}}});
    }
    // An unknown operation gets HTTP 400 and a GraphQL errors array instead of data.
    status = 400;
    return QJsonObject{
        {QStringLiteral("errors"),
         QJsonArray{QJsonObject{{QStringLiteral("message"), QStringLiteral("Unknown operation")}}}}};
}

// The archives a download-server folder holds.
QStringList archiveFiles(const QString& folder)
{
    // The route's pattern lets only PIC, DAT, CAT and OperatingInstructions through, so the
    // fallthrough below serves CAT.
    if (folder == QLatin1String("PIC"))
        return {QStringLiteral("Pictures.PIC")};
    if (folder == QLatin1String("OperatingInstructions"))
        return {QStringLiteral("OperatingInstructions.CAT")};
    // DAT and CAT folders each hold one archive per language code, seven in all, for example
    // Datasheets.EN.DAT or Catalog.FR.CAT.
    QStringList files;
    for (const char* code : {"DE", "EN", "ES", "FR", "IT", "PT", "ZH"})
        files << (folder == QLatin1String("DAT") ? QStringLiteral("Datasheets.%1.DAT") : QStringLiteral("Catalog.%1.CAT"))
                     .arg(QLatin1String(code));
    return files;
}

// A folder listing as the download server's web server writes it: one "<br>"-ended line per
// file, starting with the date as M/D/YYYY padded to ten characters.
QString folderListing(const QString& path, const QStringList& files, const QDate& date)
{
    // The request path is the title, the heading and the link base; the parent link is that path
    // followed by ../.
    QString page = QStringLiteral("<html><head><title>downloads - %1</title></head><body><H1>%1</H1><hr>\n\n"
                                  "<pre><A HREF=\"%1../\">[To Parent Directory]</A><br><br>")
                       .arg(path);
    // Sizes start at 104857600 bytes (100 × 1048576) and grow by 1048576 per file, so the third
    // file is listed as 106954752, right-aligned in 12 columns.
    int size = 104857600;
    for (const QString& file : files) {
        // The date is right-aligned in 10 columns, so an eight-character date gets two leading
        // spaces, and the time is always 9:12 AM. arg(path, file) fills the two remaining
        // placeholders, %3 and %4: the link target is path plus file name, and the link text is
        // the file name.
        page += QStringLiteral("%1  9:12 AM %2 <A HREF=\"%3%4\">%4</A><br>")
                    .arg(date.toString(QStringLiteral("M/d/yyyy")), 10)
                    .arg(size, 12)
                    .arg(path, file);
        size += 1048576;
    }
    return page + QStringLiteral("</pre><hr></body></html>");
}

// A minimal PDF document whose only text is its own name.
QString samplePdf(const QString& name)
{
    // arg replaces only %1, so the %PDF header, the lone % comment marker and %%EOF stay as
    // written. The name lands on a PDF comment line of a document whose page tree is empty.
    return QStringLiteral("%PDF-1.4\n1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj\n"
                          "2 0 obj <</Type /Pages /Kids [] /Count 0>> endobj\n"
                          "% %1\ntrailer <</Root 1 0 R>>\n%%EOF\n")
        .arg(name);
}

} // namespace

// Matches the name exactly and case-sensitively against the table. For an unknown name it returns
// false and leaves fault as it was.
bool parseFault(const QString& name, Fault& fault)
{
    static const std::pair<const char*, Fault> names[] = {
        {"none", Fault::None},       {"slow", Fault::Slow},           {"400", Fault::Status400},
        {"500", Fault::Status500},   {"malformed", Fault::Malformed}, {"huge", Fault::Huge},
        {"badutf8", Fault::BadUtf8}, {"close", Fault::Close},         {"silent", Fault::Silent},
        {"trickle", Fault::Trickle}, {"garbage", Fault::Garbage},     {"drop", Fault::Drop},
        {"endless", Fault::Endless}, {"wrongtype", Fault::WrongType}, {"redirect", Fault::Redirect},
    };
    for (const auto& [text, value] : names) {
        if (name == QLatin1String(text)) {
            fault = value;
            return true;
        }
    }
    return false;
}

// Fault handling shared by every routed handler. It is held by a shared pointer that each route
// lambda copies, so content providers that run after serve returns can still reach it, and the
// server through self.
struct GatewayServer::Handlers
{
    explicit Handlers(GatewayServer& server) : self(server) {}
    GatewayServer& self;
    // Notified by stop() and setFault() so that pause and pauseWhile can return early.
    std::condition_variable wake;

    // Sleeps, but wakes when the server stops.
    void pause(int ms)
    {
        // Waits on m_mutex, the mutex stop() holds while setting m_stopping, so the flag cannot
        // change between the predicate check and the wait. Only stopping ends this wait early; a
        // setFault notification re-checks the predicate, which is still false, and the thread
        // sleeps on.
        std::unique_lock lock(self.m_mutex);
        wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return self.m_stopping.load(); });
    }

    // Sleeps while the fault lasts, but at most ms: a client that gave up closed its connection
    // long before, and the thread is needed for the calls that come after the fault.
    void pauseWhile(Fault fault, int ms)
    {
        // Also ends when the fault is switched away from the given one, which setFault announces
        // through wake.
        std::unique_lock lock(self.m_mutex);
        wake.wait_for(lock, std::chrono::milliseconds(ms),
                      [this, fault] { return self.m_stopping.load() || self.m_options.fault != fault; });
    }

    // Runs a handler through the configured fault.
    void serve(const httplib::Request& request, httplib::Response& response,
               const std::function<void(const httplib::Request&, httplib::Response&)>& handler)
    {
        // Set before the switch so the canned fault answers carry it too; Endless builds a fresh
        // response and has to set it again.
        response.set_header("Connection", "close");
        Fault fault;
        int delay;
        std::string redirectTo;
        {
            // The options are copied under the lock, and the lock is released before any pause,
            // which locks the same mutex. A fault change during a call therefore affects only
            // later calls.
            std::lock_guard lock(self.m_mutex);
            fault = self.m_options.fault;
            delay = self.m_options.delayMs;
            redirectTo = self.m_options.redirectTo.toStdString();
        }
        switch (fault) {
        case Fault::None:
            handler(request, response);
            return;
        // Slow waits delayMs (2000 by default from /__control) and then answers normally; only
        // stop() cuts the delay short.
        case Fault::Slow:
            pause(delay);
            handler(request, response);
            return;
        // The canned error faults answer without running the handler.
        case Fault::Status400:
            response.status = 400;
            response.set_content("{\"message\":\"Bad Request\"}", kJson);
            return;
        case Fault::Status500:
            response.status = 500;
            response.set_content("{\"message\":\"Internal Server Error\"}", kJson);
            return;
        // Cuts the real body to its first half, rounded down: a 7-byte body keeps 3 bytes. Status
        // and content type stay as the handler set them.
        case Fault::Malformed:
            handler(request, response);
            response.body.resize(response.body.size() / 2);
            return;
        // The body is a 9-byte opening followed by 10 × 1024 × 1024 'x' bytes, 10485769 bytes in
        // all.
        case Fault::Huge: {
            std::string body = "{\"data\":\"";
            body.append(10 * 1024 * 1024, 'x');
            response.set_content(body, kJson);
            return;
        }
        // A fixed body instead of the handler's answer, with two keys that differ only in case.
        case Fault::BadUtf8:
            response.set_content(std::string("{\"status\":\"\xC3\x28\xFF\xFE\",\"STATUS\":\"\xED\xA0\x80\"}"),
                                 kJson);
            return;
        // The real body moves into a shared string that the provider keeps alive after serve
        // returns, and its full size is passed as the announced length.
        case Fault::Close: {
            handler(request, response);
            auto body = std::make_shared<std::string>(response.body);
            response.body.clear();
            response.set_content_provider(body->size(), kJson,
                                          [body](size_t offset, size_t, httplib::DataSink& sink) {
                                              // Only the call at offset 0 writes anything, half
                                              // the body. Returning false then makes httplib
                                              // abandon the response, so the client gets fewer
                                              // bytes than announced.
                                              if (offset == 0)
                                                  sink.write(body->data(), body->size() / 2);
                                              return false; // drops the connection half way
                                          });
            return;
        }
        // Holds the worker thread without answering for up to 10 × 60 × 1000 ms (ten minutes), or
        // until the fault changes or the server stops; only then does it send 503.
        case Fault::Silent:
            pauseWhile(Fault::Silent, 10 * 60 * 1000);
            response.status = 503;
            return;
        // Sends the real body one byte per provider call.
        case Fault::Trickle: {
            handler(request, response);
            auto body = std::make_shared<std::string>(response.body);
            response.body.clear();
            // Pauses a tenth of delayMs before each byte, at least 1 ms. With the default 2000 ms
            // each byte waits 200 ms, so a 100-byte body takes about 20 s.
            const int step = std::max(1, delay / 10);
            response.set_content_provider(
                body->size(), kJson, [this, body, step](size_t offset, size_t, httplib::DataSink& sink) {
                    pause(step);
                    // Stopping the server or a failed write ends the transfer.
                    return !self.m_stopping && sink.write(body->data() + offset, 1);
                });
            return;
        }
        // Fills 4096 bytes from a shift-and-xor generator with a fixed starting state, so every
        // Garbage answer carries the same bytes, labelled as JSON.
        case Fault::Garbage: {
            std::string noise(4096, '\0');
            quint32 state = 2463534242u;
            for (char& c : noise) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                // Each byte is the low 8 bits of the 32-bit state after one step.
                c = static_cast<char>(state & 0xFF);
            }
            response.set_content(noise, kJson);
            return;
        }
        case Fault::Drop:
            // Headers promise a body; the provider ends the connection before writing any.
            response.set_content_provider(1024, kJson, [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::Endless: {
            // Of the kind the real answer has: a document that never ends, or a service answer.
            std::string type = kJson;
            // The handler runs only so its content type can be learned; its body and status are
            // then discarded.
            handler(request, response);
            // Keeps a document type (PDF, zip or octet-stream), matched as a prefix so parameters
            // after the type still match; any other type streams as JSON.
            if (const std::string real = response.get_header_value("Content-Type");
                real.rfind("application/pdf", 0) == 0 || real.rfind("application/zip", 0) == 0 ||
                real.rfind("application/octet-stream", 0) == 0) {
                type = real;
            }
            // Replacing the whole response drops the handler's status and headers, which is why
            // Connection: close is set again.
            response = httplib::Response();
            response.set_header("Connection", "close");
            auto chunk = std::make_shared<std::string>(64 * 1024, ' ');
            // Writes 64 KiB of spaces per call with no end; only stop() or a failed write ends it.
            response.set_chunked_content_provider(type, [this, chunk](size_t, httplib::DataSink& sink) {
                return !self.m_stopping && sink.write(chunk->data(), chunk->size());
            });
            return;
        }
        // Sends an HTML page with an HTML content type where the client expects JSON.
        case Fault::WrongType:
            response.set_content("<!DOCTYPE html><html><body><h1>Service maintenance</h1></body></html>",
                                 "text/html; charset=utf-8");
            return;
        case Fault::Redirect:
            // Redirects with status 302 to the configured base URL followed by the request path.
            response.set_redirect(redirectTo + request.path, 302);
            return;
        }
    }
};

// Builds the update's checksum file: the SHA-256 hex digest, two spaces, the name Kestrix.exe and
// a newline, the layout sha256sum writes. Wrong hashes the content with one extra x byte appended,
// so the digest differs from the file's. Missing gives an empty array, which the routes answer
// with 404.
QByteArray GatewayServer::checksumFile(const QByteArray& content) const
{
    switch (m_options.updateChecksum) {
    case GatewayOptions::Checksum::Missing:
        return {};
    case GatewayOptions::Checksum::Wrong:
        return QCryptographicHash::hash(QByteArray(content).append('x'), QCryptographicHash::Sha256).toHex() +
               "  Kestrix.exe\n";
    case GatewayOptions::Checksum::Right:
        break;
    }
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "  Kestrix.exe\n";
}

// Signs message with a PEM private key and returns the raw signature. It returns an empty array
// when either input is empty, the key does not parse, or signing fails.
QByteArray GatewayServer::signText(const QByteArray& privateKeyPem, const QByteArray& message)
{
    if (privateKeyPem.isEmpty() || message.isEmpty()) {
        return {};
    }
    BIO* bio = BIO_new_mem_buf(privateKeyPem.constData(), static_cast<int>(privateKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    // The memory BIO is needed only to read the key and is freed right away.
    BIO_free(bio);
    if (!key) {
        return {};
    }
    const int type = EVP_PKEY_id(key);
    // Ed25519 and Ed448 keys sign the message itself and need a null digest; every other key type
    // signs through SHA-256.
    const EVP_MD* digest = type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    QByteArray signature;
    size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.constData());
    // The first EVP_DigestSign call, with a null buffer, only reports the maximum signature length
    // so the array can be sized.
    if (context && EVP_DigestSignInit(context, nullptr, digest, nullptr, key) == 1 &&
        EVP_DigestSign(context, nullptr, &length, data, static_cast<size_t>(message.size())) == 1) {
        signature.resize(static_cast<qsizetype>(length));
        if (EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                           static_cast<size_t>(message.size())) == 1) {
            // The second call can report a shorter length than the first, so the array is shrunk
            // to the bytes actually written.
            signature.resize(static_cast<qsizetype>(length));
        } else {
            signature.clear();
        }
    }
    // Reached on every path once the key was read, so the context and key are freed whether
    // signing worked or not.
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return signature;
}

// Registers the routes on a fresh httplib server. Listening starts only through bind and listen,
// or through start.
GatewayServer::GatewayServer(GatewayOptions options)
    : m_options(std::move(options)), m_server(std::make_unique<httplib::Server>())
{
    // Created before the routes, which copy the pointer, but stored in m_handlers only at the end;
    // until then stop and setFault have no handlers to wake.
    auto handlers = std::make_shared<Handlers>(*this);
    httplib::Server& server = *m_server;
    // With eight worker threads, a ninth concurrent call waits until a thread is free, for example
    // one held by Silent.
    server.new_task_queue = [] {
        return new httplib::ThreadPool(8);
    };

    // Runs before every route, including /__control, so the control call also needs the key.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // The spare-parts, version and download paths and the configurator page belong to the web
        // server, which asks for no key. So do the download server's folders and the documents.
        for (const char* open : {"/spc/", "/swd/", "/net/", "/Public/", "/media/", "/cfp/", "/cat/"}) {
            // rfind at position 0 finds the prefix only at the start of the path.
            if (request.path.rfind(open, 0) == 0)
                return httplib::Server::HandlerResponse::Unhandled;
        }
        // These two paths are matched anywhere in the path, because their routes put two arbitrary
        // segments in front of them.
        if (request.path.find("/a/download-document/") != std::string::npos ||
            request.path.find("/x/pdf-reliability-datasheet/") != std::string::npos)
            return httplib::Server::HandlerResponse::Unhandled;
        // So does the configure-price-quote cart, which knows its callers by their network.
        if (request.path.rfind("/cpp/", 0) == 0)
            return httplib::Server::HandlerResponse::Unhandled;
        // The whole Authorization header must equal the key exactly; otherwise the call is
        // answered here with 401 and never reaches a route.
        if (QString::fromStdString(request.get_header_value("Authorization")) != m_options.key) {
            response.status = 401;
            response.set_content("{\"message\":\"Access denied due to invalid subscription key\"}", kJson);
            return httplib::Server::HandlerResponse::Handled;
        }
        // Unhandled lets httplib go on to the matching route.
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // Wraps a handler so it runs through Handlers::serve and the current fault; the copied shared
    // pointer keeps Handlers alive as long as the route exists.
    const auto route = [handlers](auto handler) {
        return [handlers, handler](const httplib::Request& request, httplib::Response& response) {
            handlers->serve(request, response, handler);
        };
    };

    // Not wrapped by route, so no fault ever applies to the control call itself.
    server.Post("/__control", [this](const httplib::Request& request, httplib::Response& response) {
        Fault fault = Fault::None;
        // An unknown or missing fault name answers 400 with an empty body and leaves the current
        // fault unchanged.
        if (!parseFault(QString::fromStdString(request.get_param_value("fault")), fault)) {
            response.status = 400;
            return;
        }
        // Without a delay parameter the delay is 2000 ms; only Slow and Trickle use it.
        const int delay = request.has_param("delay") ? std::stoi(request.get_param_value("delay")) : 2000;
        setFault(fault, delay);
        response.set_content("ok\n", "text/plain");
    });

    // The path carries the customer and the sales organisation; only the second capture, the sales
    // organisation, affects the price.
    server.Post(R"(/sales/prices/v2/products/customer/([^/]*)/salesorg/([^/]*))",
                route([](const httplib::Request& request, httplib::Response& response) {
                    const QString salesOrg = QString::fromStdString(request.matches[2]);
                    // Items are read from materials.item and must be an array; a single object
                    // there reads as no items at all.
                    const QJsonArray items = lenientJsonObject(request.body)
                                                 .value(QStringLiteral("materials"))
                                                 .toObject()
                                                 .value(QStringLiteral("item"))
                                                 .toArray();
                    QJsonArray answers;
                    for (const QJsonValue& value : items) {
                        const QJsonObject item = value.toObject();
                        const QString material = item.value(QStringLiteral("material")).toString();
                        // Material, ident codes and quantity are echoed as sent. The price date is
                        // the machine's current date, not the configured today.
                        const SamplePrice price = samplePrice(material, salesOrg);
                        answers.append(QJsonObject{
                            {QStringLiteral("material"), material},
                            {QStringLiteral("icode1"), item.value(QStringLiteral("icode1"))},
                            {QStringLiteral("icode2"), item.value(QStringLiteral("icode2"))},
                            {QStringLiteral("net"), price.net},
                            {QStringLiteral("currency"), price.currency},
                            {QStringLiteral("pricedate"), QDate::currentDate().toString(Qt::ISODate)},
                            {QStringLiteral("quantity"), item.value(QStringLiteral("quantity"))},
                            {QStringLiteral("unit"), QStringLiteral("PCE")},
                            {QStringLiteral("messages"), QString()}});
                    }
                    // The service answers a single item as an object, several as an array.
                    const QJsonValue item =
                        answers.size() == 1 ? QJsonValue(answers.at(0)) : QJsonValue(answers);
                    // With no items the answer holds an empty array, and with two or more an
                    // array, nested under GetNetPriceResponse.materials.item.
                    response.set_content(
                        toJson(QJsonObject{{QStringLiteral("GetNetPriceResponse"),
                                            QJsonObject{{QStringLiteral("materials"),
                                                         QJsonObject{{QStringLiteral("item"), item}}}}}}),
                        kJson);
                }));

    server.Post(
        "/sales/sales-document/v1/order_simulate",
        route([this](const httplib::Request& request, httplib::Response& response) {
            // A missing or non-string HEADER.CUSTOMER_NUMBER fails the check, because toString of
            // a non-string value is empty.
            const QJsonObject body = lenientJsonObject(request.body);
            if (body.value(QStringLiteral("HEADER"))
                    .toObject()
                    .value(QStringLiteral("CUSTOMER_NUMBER"))
                    .toString()
                    .isEmpty()) {
                response.status = 400;
                response.set_content("{\"message\":\"customer missing\"}", kJson);
                return;
            }
            QDate today;
            {
                // Read under the lock, like the other shared options; delivery dates are computed
                // from this configured today, not from the clock.
                std::lock_guard lock(m_mutex);
                today = m_options.today;
            }
            QJsonArray items;
            QJsonArray messages;
            for (const QJsonValue& value : body.value(QStringLiteral("ITEMS")).toArray()) {
                const QJsonObject item = value.toObject();
                const QString material = item.value(QStringLiteral("MATERIAL")).toString();
                // REQ_QTY is read as a JSON string; a quantity sent as a JSON number reads as 0.
                const double quantity = item.value(QStringLiteral("REQ_QTY")).toString().toDouble();
                const SampleDelivery delivery = sampleDelivery(material, quantity, today);
                // A missing XLENGTH is answered with the text 0; plant, message and system values
                // are fixed.
                items.append(QJsonObject{
                    {QStringLiteral("MATERIAL"), material},
                    {QStringLiteral("IDENTCODE1"), item.value(QStringLiteral("IDENTCODE1")).toString()},
                    {QStringLiteral("IDENTCODE2"), item.value(QStringLiteral("IDENTCODE2")).toString()},
                    {QStringLiteral("XLENGTH"),
                     item.value(QStringLiteral("XLENGTH")).toString(QStringLiteral("0"))},
                    {QStringLiteral("REQ_QTY"), quantity},
                    {QStringLiteral("SAP_DLV_DATE"), delivery.date.toString(Qt::ISODate)},
                    {QStringLiteral("SAP_DLV_PLANT"), QStringLiteral("DE01")},
                    {QStringLiteral("SAP_MESSAGE"), QString()},
                    {QStringLiteral("SAP_RETCODE"), delivery.retCode}});
                // A warning message is added only for items whose delivery return code is not 0,
                // so a fully deliverable order gets an empty message list.
                if (delivery.retCode != 0)
                    messages.append(QJsonObject{
                        {QStringLiteral("MESSAGE_ID"), QStringLiteral("V1")},
                        {QStringLiteral("MESSAGE_NUMBER"), 154},
                        {QStringLiteral("MESSAGE_TEXT"),
                         QString(QStringLiteral("No delivery date could be determined for ") + material)},
                        {QStringLiteral("MESSAGE_TYPE"), QStringLiteral("W")},
                        {QStringLiteral("SAP_SYSTEM"), QStringLiteral("P01")}});
            }
            response.set_content(toJson(QJsonObject{{QStringLiteral("ITEMS"), items},
                                                    {QStringLiteral("SAP_RETURN_MESSAGES"), messages}}),
                                 kJson);
        }));

    server.Post("/apps/pim-data-hub/graphql",
                route([](const httplib::Request& request, httplib::Response& response) {
                    // The media base comes from the Host header, so document URLs name the host
                    // and port the client used.
                    int status = 200;
                    // The documents are served by this server too, so that downloads can be tried.
                    const QString mediaBase = QStringLiteral("http://%1/media/")
                                                  .arg(QString::fromStdString(request.get_header_value("Host")));
                    const QJsonObject answer =
                        answerGraphQl(lenientJsonObject(request.body), status, mediaBase);
                    // This is 200 unless answerGraphQl met an unknown operation.
                    response.status = status;
                    response.set_content(toJson(answer), kJson);
                }));

    server.Post("/products/config/orderid/v2/XML4OID",
                route([](const httplib::Request& request, httplib::Response& response) {
                    // The order id is looked up in the sample catalogue; STATUS holds the text
                    // TRUE or FALSE, not a JSON boolean.
                    const QString orderId =
                        lenientJsonObject(request.body).value(QStringLiteral("orderid")).toString();
                    const auto article = sampleOrderId(orderId);
                    QJsonObject answer{{QStringLiteral("STATUS"),
                                        article ? QStringLiteral("TRUE") : QStringLiteral("FALSE")},
                                       {QStringLiteral("ITEMSXML"), article ? itemsXml(*article) : QString()},
                                       {QStringLiteral("MESSAGES"), QJsonArray{}}};
                    // An unknown id also gets an empty ITEMSXML and one message naming the id.
                    if (!article)
                        answer.insert(QStringLiteral("MESSAGES"),
                                      QJsonArray{QJsonObject{
                                          {QStringLiteral("MESSAGE"),
                                           QStringLiteral("Order ID %1 is not valid").arg(orderId)}}});
                    response.set_content(toJson(answer), kJson);
                }));

    server.Post("/products/config/cps/v1/CheckConsistency",
                route([](const httplib::Request& request, httplib::Response& response) {
                    // The call XML arrives as a string inside JSON, so it is parsed twice: JSON
                    // first, then XML.
                    const QJsonObject body = lenientJsonObject(request.body);
                    pugi::xml_document call;
                    const QByteArray callXml = body.value(QStringLiteral("callXml")).toString().toUtf8();
                    // The parse result is not checked. XML that does not parse leaves an empty
                    // document whose reads are empty, and the ORDERCODE_01 test then answers 400.
                    call.load_buffer(callXml.constData(), static_cast<size_t>(callXml.size()));
                    const QString code1 = text(call, "/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01");
                    // An ORDERCODE_01 made only of whitespace counts as missing.
                    if (code1.trimmed().isEmpty()) {
                        response.status = 400;
                        response.set_content("{\"message\":\"ORDERCODE_01 missing\"}", kJson);
                        return;
                    }
                    const SampleCheck check =
                        sampleCheck(text(call, "/Y25VPC_EXT_CONF_CALL/SD_ITEM/HEADMATNO"), code1,
                                    text(call, "/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_02"));
                    QJsonObject answer{{QStringLiteral("status"),
                                        check.consistent ? QStringLiteral("true") : QStringLiteral("false")}};
                    // The items XML is returned for a consistent code, and for an inconsistent one
                    // only when ReturnItemsXMLOnError is the exact string True.
                    if (check.consistent || body.value(QStringLiteral("ReturnItemsXMLOnError")).toString() ==
                                                QLatin1String("True"))
                        answer.insert(QStringLiteral("itemsXML"),
                                      itemsXml({check.matNo, check.orderCode1, check.orderCode2, QString()}));
                    // Errors are added only for an inconsistent code, one object per message.
                    if (!check.consistent) {
                        QJsonArray errors;
                        for (const QString& error : check.errors)
                            errors.append(QJsonObject{{QStringLiteral("message"), error}});
                        answer.insert(QStringLiteral("errors"), errors);
                    }
                    response.set_content(toJson(answer), kJson);
                }));

    server.Post("/products/config/mis/v1/materialinfo",
                route([](const httplib::Request& request, httplib::Response& response) {
                    // This route takes a raw XML body, not JSON; anything pugixml cannot parse
                    // gets 400 with an XML error envelope.
                    pugi::xml_document document;
                    if (!document.load_buffer(request.body.data(), request.body.size())) {
                        response.status = 400;
                        response.set_content("<Envelope><Error>ERROR: request is not XML</Error></Envelope>",
                                             "application/xml");
                        return;
                    }
                    const QString requested = text(document, "/Envelope/Data/Materials/Requested");
                    const QString part1 = text(document, "/Envelope/Data/Ordercode/Part1");
                    const QString part2 = text(document, "/Envelope/Data/Ordercode/Part2");
                    // Decodes the two ordering-code parts. If that fails, a requested material
                    // sent with no Part1 is answered as a bare material without ordering codes.
                    std::optional<SampleConfiguredArticle> article = sampleDecode(part1, part2);
                    if (!article && !requested.isEmpty() && part1.isEmpty())
                        article = SampleConfiguredArticle{requested, {}, {}, {}};
                    pugi::xml_document answer;
                    auto result = answer.append_child("Envelope").append_child("Response");
                    if (!article) {
                        result.append_child("Status").text().set("ERROR");
                        result.append_child("Message").text().set("Ordering code not known");
                    } else {
                        // Material numbers are left-padded with zeros to 12 characters, so 8800101
                        // becomes 000008800101; a longer number stays unchanged.
                        const QByteArray padded =
                            article->matNo.rightJustified(12, QLatin1Char('0')).toUtf8();
                        result.append_child("Optimal").text().set(padded.constData());
                        result.append_child("Variant").text().set(padded.constData());
                        result.append_child("Part1").text().set(article->orderCode1.toUtf8().constData());
                        result.append_child("Part2").text().set(article->orderCode2.toUtf8().constData());
                    }
                    std::ostringstream out;
                    answer.save(out, "", pugi::format_raw);
                    response.set_content(out.str(), "application/xml");
                }));

    // The web configurator: shows the posted call and offers Finish (posts the items XML of a
    // configured article of the sample catalogue to the call's POST_URL) and Cancel (the cancel
    // page, which the program intercepts).
    server.Post("/cfp/npc-csl/NpcCsl.do", [](const httplib::Request& request, httplib::Response& response) {
        // Not routed through serve and under an open prefix, so this route needs no key and no
        // fault applies to it.
        const QString callXml = QString::fromStdString(request.get_param_value("callxml"));
        pugi::xml_document call;
        const QByteArray utf8 = callXml.toUtf8();
        call.load_buffer(utf8.constData(), size_t(utf8.size()));
        // Without a POST_URL, the Finish form posts to a fixed localhost address.
        QString postUrl = text(call, "/Y25VPC_EXT_CONF_CALL/SY_INFOS/POST_URL");
        if (postUrl.isEmpty())
            postUrl = QStringLiteral("http://localhost");
        const QString code1 = text(call, "/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01");
        const QString code2 = text(call, "/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_02");
        // The article shown when the ordering codes do not decode.
        SampleConfiguredArticle article{QStringLiteral("8800101"), QStringLiteral("QX-32-100-A"), QStringLiteral("QY-1"),
                                        QString()};
        if (const auto decoded = sampleDecode(code1, code2))
            article = *decoded;
        // The items XML goes into the hidden xmlParam field escaped for HTML, so the browser
        // submits it unescaped to POST_URL.
        const QString result = itemsXml(article);
        // All six values are escaped first and then filled in by one multi-argument arg call. Text
        // such as %1 inside them is therefore not substituted again, and markup in the call XML
        // shows as text.
        const QString page =
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Product configurator</title>"
                           "</head><body><h1>Product configurator</h1>"
                           "<p>Configured: <span id=\"article\">%1</span> <span id=\"code1\">%2</span> "
                           "<span id=\"code2\">%3</span></p>"
                           "<form id=\"result\" method=\"post\" action=\"%4\">"
                           "<input type=\"hidden\" name=\"xmlParam\" value=\"%5\">"
                           "<button type=\"submit\" id=\"finish\">Finish</button></form>"
                           "<button type=\"button\" id=\"cancel\" onclick=\"location.href='onloadclose.html'\">"
                           "Cancel</button><h2>Call</h2><pre id=\"callxml\">%6</pre></body></html>")
                .arg(article.matNo.toHtmlEscaped(), article.orderCode1.toHtmlEscaped(),
                     article.orderCode2.toHtmlEscaped(), postUrl.toHtmlEscaped(), result.toHtmlEscaped(),
                     callXml.toHtmlEscaped());
        response.set_content(page.toStdString(), "text/html; charset=utf-8");
    });
    // Target of the Cancel button's relative link from NpcCsl.do, which resolves to this path.
    server.Get("/cfp/npc-csl/onloadclose.html", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!DOCTYPE html><html><body><p>Configuration cancelled.</p></body></html>",
                             "text/html; charset=utf-8");
    });

    server.Get("/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml",
               route([](const httplib::Request& request, httplib::Response& response) {
                   // item1 is the product key. An unknown key still gets the document skeleton,
                   // with no product keys and no parts row.
                   const auto article =
                       sampleProductKey(QString::fromStdString(request.get_param_value("item1")));
                   pugi::xml_document document;
                   auto root = document.append_child("Tarvel:Document");
                   root.append_attribute("xmlns:Tarvel") = "urn:norvane:tarvel";
                   auto tarvel =
                       root.append_child("Tarvel:ApplicationParameter").append_child("TarvelDocument");
                   if (article) {
                       tarvel.append_child("Main_InputProductKey").append_attribute("Value") =
                           article->orderCode1.toUtf8().constData();
                       tarvel.append_child("Main_Input2ProductKey").append_attribute("Value") =
                           article->orderCode2.toUtf8().constData();
                       auto dataset = tarvel.append_child("TarvelDataset");
                       dataset.append_attribute("Name") = "Parts";
                       dataset.append_child("DATAPACKET")
                           .append_child("ROWDATA")
                           .append_child("ROW")
                           .append_attribute("PARTNO_") = article->matNo.toUtf8().constData();
                   }
                   std::ostringstream out;
                   // Saved with two-space indentation and LF line ends, which the loop below turns
                   // into CR LF.
                   document.save(out, "  ", pugi::format_indent);
                   std::string body = out.str();
                   // The real server writes CR LF line ends.
                   std::string crlf;
                   // Each LF gets a CR in front of it; every other byte is copied unchanged.
                   for (char c : body) {
                       if (c == '\n')
                           crlf += '\r';
                       crlf += c;
                   }
                   response.set_content(crlf, "application/xml");
               }));

    server.Get("/spc/de_de/spare-parts-catalogue-backend/v1/checkExternalService",
               route([](const httplib::Request& request, httplib::Response& response) {
                   // Only typeOfService IDENTCODE is served; any other value gets 400 with an
                   // empty body.
                   if (request.get_param_value("typeOfService") != "IDENTCODE") {
                       response.status = 400;
                       return;
                   }
                   // Semicolon-separated text with a header row. item1 and item2 select the parts,
                   // and each part becomes one CR LF-ended row in the header's column order.
                   std::string body = "TYPE;POSITION;PARTNO;DESCRIPTION;QUANTITY\r\n";
                   for (const SampleSparePart& part :
                        sampleSpareParts(QString::fromStdString(request.get_param_value("item1")),
                                         QString::fromStdString(request.get_param_value("item2"))))
                       body += QStringList{part.typeCode, part.position, part.partNo, part.description,
                                           part.quantity}
                                   .join(QLatin1Char(';'))
                                   .toStdString() +
                               "\r\n";
                   response.set_content(body, "text/plain; charset=utf-8");
               }));

    // The version answer of the maker's web site: only its fourth line counts.
    server.Get("/swd/8cad4db7-1a34-4f61-9787-b3b042d8470c/version/",
               route([this](const httplib::Request&, httplib::Response& response) {
                   // An empty latestVersion is answered with 404, as if no version were published.
                   if (m_options.latestVersion.isEmpty()) {
                       response.status = 404;
                       return;
                   }
                   // Each line ends in CR LF, and versionId sits on the fourth line.
                   const std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<software>\r\n"
                                            "  <name>Kestrix</name>\r\n  <versionId>" +
                                            m_options.latestVersion.toStdString() + "</versionId>\r\n</software>\r\n";
                   response.set_content(body, "text/xml");
               }));
    // Serves the base64 signature of the checksum file. Both the checksum mode and the signing key
    // feed it, so the Wrong mode gives a working signature over a wrong checksum line.
    server.Get(R"(/net/en-gb_gb/SupportPortal/Downloads/363471/Kestrix\.exe\.sha256\.sig)",
               route([this](const httplib::Request&, httplib::Response& response) {
                   QFile file(m_options.updateFile);
                   const QByteArray signature =
                       file.open(QIODevice::ReadOnly) ? signText(m_options.updateSigningKey, checksumFile(file.readAll()))
                                                      : QByteArray();
                   // Answers 404 when the update file cannot be opened, the signing key is empty
                   // or does not parse, or the checksum mode is Missing, since signText returns
                   // empty in each case.
                   if (signature.isEmpty()) {
                       response.status = 404;
                       return;
                   }
                   response.set_content(signature.toBase64().toStdString(), "text/plain");
               }));
    // One route serves the installer and its checksum: the optional capture is empty for the
    // installer and .sha256 for the checksum file.
    server.Get(R"(/net/en-gb_gb/SupportPortal/Downloads/363471/Kestrix\.exe(\.sha256)?)",
               route([this](const httplib::Request& request, httplib::Response& response) {
                   QFile file(m_options.updateFile);
                   if (m_options.updateFile.isEmpty() || !file.open(QIODevice::ReadOnly)) {
                       response.status = 404;
                       return;
                   }
                   const QByteArray content = file.readAll();
                   if (request.matches[1].length() == 0) {
                       response.set_content(content.toStdString(), "application/octet-stream");
                       return;
                   }
                   // In the Missing mode the body is empty and the status becomes 404.
                   response.set_content(checksumFile(content).toStdString(), "text/plain");
                   if (checksumFile(content).isEmpty()) {
                       response.status = 404;
                   }
               }));
    // The download server's folder listings of the archives, as its web server lists a folder.
    server.Get(R"(/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/(PIC|DAT|CAT|OperatingInstructions)/)",
               route([this](const httplib::Request& request, httplib::Response& response) {
                   // The capture is one of the four folders the pattern allows.
                   const QString folder = QString::fromStdString(request.matches[1]);
                   QDate date;
                   {
                       std::lock_guard lock(m_mutex);
                       // A folder with no date set by setListingDate is listed with the configured
                       // today.
                       date = m_options.listingDates.value(folder, m_options.today);
                   }
                   response.set_content(folderListing(QString::fromStdString(request.path), archiveFiles(folder), date)
                                            .toStdString(),
                                        "text/html; charset=utf-8");
               }));
    // The pictures archive itself: an empty archive (nothing but its end record) stands for it.
    server.Get("/Public/ZERUREVUR/SOFTWARE_SERVICE/Kestrix/Pictures.PIC",
               route([](const httplib::Request&, httplib::Response& response) {
                   // Four fixed bytes followed by 18 zero bytes, 22 bytes in all, sent as a binary
                   // download.
                   std::string archive("PK\x05\x06", 4);
                   archive.append(18, '\0');
                   response.set_content(archive, "application/octet-stream");
               }));
    // A document of any name: a small PDF that names itself.
    const auto document = [](const httplib::Request& request, httplib::Response& response) {
        // The PDF names the full request path; the same handler serves /media/ files and both
        // document paths.
        response.set_content(samplePdf(QString::fromStdString(request.path)).toStdString(), "application/pdf");
    };
    // [^/]+ matches a single path segment, so /media/catalog/ pictures go to the next route
    // instead.
    server.Get(R"(/media/([^/]+))", route(document));
    // The shop's pictures (photos, drawings, symbols in every size).
    server.Get(R"(/media/catalog/([^/]+\.jpg))", route([](const httplib::Request&, httplib::Response& response) {
                   // Every picture name gets the same JPEG bytes.
                   const QByteArray jpeg = sampleJpeg();
                   response.set_content(jpeg.constData(), static_cast<size_t>(jpeg.size()), "image/jpeg");
               }));
    // The CAD-configuration service of the shop, asked by the parts list's CAD basket.
    server.Get("/cat/tarvel/tarvel.asp", route([](const httplib::Request& request, httplib::Response& response) {
                   // Reads one query parameter as a QString, empty when absent.
                   const auto param = [&request](const char* name) {
                       return QString::fromStdString(request.get_param_value(name));
                   };
                   // xR must be exactly the fixed value. If it is not, or if the sample data has
                   // no CAD answer for these parameters, the answer is 403.
                   const std::optional<QByteArray> answer =
                       param("xR") == QLatin1String("VESK3WebCadenasV2")
                           ? sampleCadConfiguration(param("xU"), param("xP"), param("PartNo"), param("IDCODE1"),
                                                    param("IDCODE2"))
                           : std::nullopt;
                   if (!answer) {
                       response.status = 403;
                       response.set_content("<html><body>Access denied</body></html>", "text/html");
                       return;
                   }
                   response.set_content(answer->constData(), static_cast<size_t>(answer->size()), "text/xml");
               }));
    // Two arbitrary leading segments come first; the pre-routing handler lets these paths through
    // by a substring test.
    server.Get(R"(/[^/]+/[^/]+/a/download-document/datasheet/([^/]+)/)", route(document));
    server.Get(R"(/[^/]+/[^/]+/x/pdf-reliability-datasheet/([^/]+))", route(document));
    // Under /cpp/ the key check is skipped; instead the header, the cart document and each item
    // are checked, in that order.
    server.Post("/cpp/camosWebAPIService/api/stateless/v1.0.0/cart-items",
                route([](const httplib::Request& request, httplib::Response& response) {
                    QJsonParseError error;
                    const QJsonDocument document =
                        QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
                    const QJsonArray items = document.object().value(QStringLiteral("items")).toArray();
                    // The header test comes before the parse check, so a missing header gets 400
                    // even when the body is broken.
                    if (request.get_header_value("CWA_STATELESS_CMDLN") != "CPQConnect") {
                        response.status = 400;
                        response.set_content("{\"message\":\"CWA_STATELESS_CMDLN missing\"}", kJson);
                        return;
                    }
                    // Invalid JSON, a top level that is not an object, or an empty or missing
                    // userId gets 400.
                    if (error.error != QJsonParseError::NoError || !document.isObject() ||
                        document.object().value(QStringLiteral("userId")).toString().isEmpty()) {
                        response.status = 400;
                        response.set_content("{\"message\":\"not a cart document\"}", kJson);
                        return;
                    }
                    // The first item without a materialNumber rejects the whole cart with 422; an
                    // empty items list passes.
                    for (const QJsonValue& item : items) {
                        if (item.toObject().value(QStringLiteral("materialNumber")).toString().isEmpty()) {
                            response.status = 422;
                            response.set_content("{\"message\":\"item without materialNumber\"}", kJson);
                            return;
                        }
                    }
                    // Answers 201 with the number of items; nothing is stored.
                    response.status = 201;
                    response.set_content(toJson(QJsonObject{{QStringLiteral("created"), items.size()}}), kJson);
                }));

    // Only from here on can stop and setFault wake sleeping handlers.
    m_handlers = handlers;
}

GatewayServer::~GatewayServer()
{
    // stop() joins the listening thread before the members, the httplib server among them, are
    // destroyed.
    stop();
}

int GatewayServer::bind(int port)
{
    m_port = port > 0 ? (m_server->bind_to_port("127.0.0.1", port) ? port : -1)
                      : m_server->bind_to_any_port("127.0.0.1");
    return m_port;
}

void GatewayServer::listen()
{
    // Blocks the calling thread, serving calls until stop().
    m_server->listen_after_bind();
}

int GatewayServer::start(int port)
{
    if (bind(port) < 0)
        return -1;
    // The accept loop runs on its own thread, which stop() joins.
    m_thread = std::thread([this] { listen(); });
    // Waits at most about 5 s (5000 × 1 ms) for the server to report running; the port is returned
    // even if it never does.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void GatewayServer::stop()
{
    {
        // Set under the mutex the waits use, so no handler can miss the flag between checking it
        // and starting to wait.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Wakes Slow, Trickle, Endless and Silent calls before the server stops, so their threads
    // finish and the listening thread can be joined.
    if (m_handlers)
        m_handlers->wake.notify_all();
    m_server->stop();
    // joinable is false after a join, so the destructor's call after an explicit stop skips this
    // step.
    if (m_thread.joinable())
        m_thread.join();
}

void GatewayServer::setRedirectTarget(const QString& baseUrl)
{
    std::lock_guard lock(m_mutex);
    // The Redirect fault copies this under the same lock when a call starts.
    m_options.redirectTo = baseUrl;
}

void GatewayServer::setListingDate(const QString& folder, const QDate& date)
{
    std::lock_guard lock(m_mutex);
    // Replaces any earlier date for the folder; the listing route reads it under the lock.
    m_options.listingDates.insert(folder, date);
}

void GatewayServer::setFault(Fault fault, int delayMs)
{
    {
        std::lock_guard lock(m_mutex);
        // Calls already inside serve keep the fault they started with; only a Silent wait watches
        // for the change.
        m_options.fault = fault;
        m_options.delayMs = delayMs;
    }
    // A silent call that waits for the fault to end ends with it.
    if (m_handlers)
        m_handlers->wake.notify_all();
}

} // namespace kx::gateway
