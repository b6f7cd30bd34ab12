/*
 * Defines the named fuzz targets that the libFuzzer entry looks up by name. Each target passes the
 * raw input to one reader of the program and calls failed, which prints and aborts, when the
 * reader breaks a property it must keep. Inputs that carry several pieces are cut with
 * splitAnswers at kAnswerSeparator, and ScriptedTransport plays the pieces back as HTTP answers in
 * order. Targets that need files write them into a per-process scratch folder that freshFolder
 * empties first. Targets that need a product list build one once from the mini catalogue and keep
 * it in a function-local static across inputs.
 */
#include "integration/offlinecomponents.h"
#include "integration/webconfigurator.h"
#include "harness.h"

#include "app/additionalsettings.h"
#include "base/ansitext.h"
#include "base/textcipher.h"
#include "catalogue/additionalsearchkeys.h"
#include "catalogue/cataloguelist.h"
#include "catalogue/customernumbers.h"
#include "catalogue/inifile.h"
#include "catalogue/localarchives.h"
#include "catalogue/resourcesource.h"
#include "catalogue/ziparchive.h"
#include "integration/operatinginstructions.h"
#include "integration/startenv.h"
#include "minicatalogue.h"
#include "output/archiveversion.h"
#include "output/documentfiles.h"
#include "partslist/exchangeformats.h"
#include "partslist/partslistfile.h"
#include "partslist/quickadd.h"
#include "partslist/tarvelimport.h"
#include "search/datafolderextensions.h"
#include "search/headlesssearchview.h"
#include "search/productlist.h"
#include "search/searchengine.h"
#include "search/searchtext.h"
#include "services/configcheck.h"
#include "services/cpqcart.h"
#include "services/deliverydate.h"
#include "services/json.h"
#include "services/materialinfo.h"
#include "services/orderid.h"
#include "services/pdhdatasheet.h"
#include "services/pdhmedia.h"
#include "services/pricing.h"
#include "services/selfupdate.h"
#include "services/serviceerrors.h"
#include "services/spareparts.h"
#include "services/versioncheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kx::fuzz {

namespace {

// Wraps the fuzzer's bytes without changing them; zero bytes inside stay in because the length is
// passed explicitly.
QByteArray bytesOf(std::span<const std::uint8_t> input)
{
    return QByteArray(reinterpret_cast<const char*>(input.data()), qsizetype(input.size()));
}

// One scratch folder per process; every harness that needs files empties it first, so an input
// never sees the files of the one before.
const QString& scratchFolder()
{
    // Static, so the folder lasts for the whole process and QTemporaryDir removes it at exit; the
    // XXXXXX gives each fuzzing process its own folder.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kestrix-fuzz-XXXXXX"));
    static const QString path = dir.path() + u'/';
    return path;
}

QString freshFolder(const QString& name)
{
    QDir folder(scratchFolder() + name);
    // Without this removal, files from the previous input could still be read by this one. For
    // example, Customers.txt would remain when the current input holds only three files.
    folder.removeRecursively();
    // mkpath also creates scratchFolder itself if needed; the returned path ends in '/' so callers
    // can append file names directly.
    QDir().mkpath(folder.path());
    return folder.path() + u'/';
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too, so a target never runs on a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        failed("scratch", QStringLiteral("cannot write ") + path);
    }
}

// Answers the requests of one command from the input: the i-th answer for the i-th request, and
// a failed status once the input has no more answers.
class ScriptedTransport final : public HttpTransport
{
public:
    explicit ScriptedTransport(QList<QByteArray> answers) : m_answers(std::move(answers)) {}
    HttpResponse send(const HttpRequest&) override
    {
        // Once the answers run out, every further request gets 503 with an empty body, so the
        // readers' handling of a service that stops answering is fuzzed as well.
        if (m_next >= m_answers.size()) {
            return {503, QStringLiteral("Service Unavailable"), {}};
        }
        return {200, QStringLiteral("OK"), m_answers.at(m_next++)};
    }

private:
    QList<QByteArray> m_answers;
    // Index of the next answer; it advances only when a request is answered.
    qsizetype m_next = 0;
};

// These addresses only reach ScriptedTransport, whose send ignores the request.
ServiceConfig fuzzConfig()
{
    ServiceConfig config;
    config.gatewayUrl = QStringLiteral("http://127.0.0.1:9");
    config.webServerUrl = QStringLiteral("http://127.0.0.1:9/");
    config.apiKey = QStringLiteral("fuzz-key");
    config.userAgent = QStringLiteral("Kestrix fuzz");
    return config;
}

// ---- parts lists ---------------------------------------------------------------------------

// The engineering suite's clipboard table. Whatever is pasted, the lines found hold no field
// separators or line breaks, there are at most 198 of them, and the table the export writes from
// them reads back to the same lines.
void tarvel(std::span<const std::uint8_t> input)
{
    const QString text = QString::fromUtf8(bytesOf(input));
    // parseTarvelTable returns nothing for text it rejects as a whole; such inputs end here
    // without any check.
    const std::optional<QList<TarvelLine>> lines = parseTarvelTable(text);
    if (!lines) {
        return;
    }
    // Accepting more than kTarvelMaxLines - 1 lines is a failure, whatever the pasted text held.
    if (lines->size() > kTarvelMaxLines - 1) {
        failed("tarvel", QStringLiteral("%1 lines accepted").arg(lines->size()));
    }
    PartsList list;
    for (const TarvelLine& line : *lines) {
        // Each of the four fields is checked for the characters that separate fields and lines in
        // the clipboard table, and for NUL; any of them would change the table when it is
        // exported.
        for (const QString* field : {&line.partNo, &line.quantity, &line.id1, &line.id2}) {
            if (field->contains(u'\t') || field->contains(u'\r') || field->contains(u'\n') ||
                field->contains(QChar(0))) {
                failed("tarvel", QStringLiteral("a field holds a separator: ") + *field);
            }
        }
        if (line.partNo.isEmpty()) {
            failed("tarvel", QStringLiteral("a line without part number"));
        }
        // The stroke taken from id1 may be empty; when it is present it must be a whole number.
        const QString stroke = tarvelStroke(line.id1);
        if (!stroke.isEmpty() && !wholeNumber(stroke)) {
            failed("tarvel", QStringLiteral("stroke is no number: ") + stroke);
        }
        // list.count() is taken before the push, so it gives the new entry's position: 0 for the
        // first line.
        list.entries.push_back(tarvelUnknownEntry(line, list.count()));
    }
    const std::optional<QList<TarvelLine>> again =
        parseTarvelTable(QStringLiteral("header\r\n") + clipboardText(tarvelExportLines(list)));
    // If no lines were read, the read-back must give no table at all. Otherwise it must give the
    // same number of lines: reading 3 lines and getting 2 back is a failure, and so is getting
    // nothing back.
    if (lines->isEmpty() ? again.has_value() : !again || again->size() != lines->size()) {
        failed("tarvel", QStringLiteral("the exported table does not read back"));
    }
    // The check on again keeps the loop away from an empty result when lines was empty and nothing
    // came back.
    for (qsizetype i = 0; again && i < again->size(); ++i) {
        const TarvelLine& a = lines->at(i);
        const TarvelLine& b = again->at(i);
        if (a.partNo != b.partNo || a.quantity != b.quantity || a.id1 != b.id1 || a.id2 != b.id2) {
            failed("tarvel", QStringLiteral("line %1 changed on the way back").arg(i + 1));
        }
    }
}

void partsList(std::span<const std::uint8_t> input)
{
    // The lookup answers only for column 1, with the first three characters of the part number, so
    // both reads get the same extra information.
    const AddInfoLookup lookup = [](const QString& partNo, int i) {
        return i == 1 ? partNo.left(3) : QString();
    };
    PartsListStreamContent first;
    try {
        first = readPartsListStream(bytesOf(input), lookup);
    } catch (const PartsListReadError&) {
        // Rejected input ends here without a report; only lists that were read are held to the
        // round trip.
        return;
    }
    // What was read must survive being saved and read again unchanged.
    ColumnWidths widths{};
    // A stream without column widths is written with the value-initialised widths.
    if (first.widths) {
        std::copy(first.widths->begin(), first.widths->end(), widths.begin());
    }
    PartsListStreamContent second;
    try {
        second = readPartsListStream(writePartsListStream(first.entries, widths), lookup);
    } catch (const PartsListReadError& e) {
        // Whatever the reader produced, the writer must write in a form the reader accepts again.
        failed("partslist", QStringLiteral("a written list cannot be read: ") + e.message());
    }
    if (second.entries != first.entries) {
        failed("partslist", QStringLiteral("entries changed on the way through a file"));
    }
    // Widths are compared only when there are entries; for an empty list they are not required to
    // match.
    if (!first.entries.empty() && second.widths != first.widths) {
        failed("partslist", QStringLiteral("column widths changed on the way through a file"));
    }
}

// ---- data-folder and program-folder files --------------------------------------------------

void iniFile(std::span<const std::uint8_t> input)
{
    // All three kinds of line break are split on, so files from any platform give the same lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const IniFile ini = IniFile::parse(decodeTextFile(bytesOf(input)).split(lineBreak));
    for (const char* section : {"Settings", "TreeNodes", "PartNumbers", "Additional_SearchKey"}) {
        const QString name = QString::fromLatin1(section);
        if (ini.hasSection(name)) {
            // Every key the section lists must also be found by contains; value and sectionLines
            // are called only to run their code on the input.
            for (const QString& key : ini.keys(name)) {
                if (!ini.contains(name, key)) {
                    failed("inifile", QStringLiteral("listed key not found: ") + key);
                }
                (void)ini.value(name, key);
            }
            (void)ini.sectionLines(name);
        }
    }
}

// The product list of the six-article catalogue, which every data-folder file extends.
const test::LoadedMiniCatalogue& miniCatalogue()
{
    // Built on first use and kept for the process, so each input pays only for its own files.
    static const test::LoadedMiniCatalogue catalogue;
    return catalogue;
}

void dataFolder(std::span<const std::uint8_t> input)
{
    // The first five as the first seeds have them; the rest came later and go after them.
    static const char* const kFiles[] = {"AdditionalSearchkey.txt", "AdditionalTreeNodes.txt",
                                         "ProductFilter1.txt", "ProductFilter9_Dealer.txt", "Customers.txt",
                                         "AdditionalInformation1.txt", "AdditionalInformation4_x.txt",
                                         "AdditionalMessage.txt", "AdditionalProducts.txt", "PartNumbers.txt"};
    const QString folder = freshFolder(QStringLiteral("data"));
    const QList<QByteArray> files = splitAnswers(bytesOf(input));
    // Files are written in kFiles order, one piece each. Extra pieces are ignored, and missing
    // pieces leave their files absent: two pieces write only AdditionalSearchkey.txt and
    // AdditionalTreeNodes.txt.
    for (qsizetype i = 0; i < files.size() && i < qsizetype(std::size(kFiles)); ++i) {
        writeFile(folder + QString::fromLatin1(kFiles[i]), files.at(i));
    }
    // A fixed day gives the same expiry decisions on every run of an input.
    const QDate today(2026, 12, 1);
    // Keys of every kind, so that enciphered values and lines are deciphered as for an insider.
    DataFolderReadOptions options;
    options.keys.everybody = 4711;
    options.keys.internal = 1234;
    options.keys.user = 2345;
    options.keys.domain = 3456;
    options.keys.dealer = -77;
    options.keys.internalMode = true;
    DataFolderExtensions extensions;
    extensions.read(folder, today, options);
    (void)extensions.expiryNotices();
    (void)extensions.additionalSearchKeys().twoLineIdCodePartNos();
    for (const SearchKeyRef& key : extensions.searchKeys()) {
        (void)extensions.searchKeysForPartNo(key.partNo);
    }
    (void)readCustomerNumbers(folder);

    ProductList list;
    // The list is built over the extensions just read, so the filter, info and message lookups
    // below meet the catalogue's real part numbers.
    list.build(*miniCatalogue().catalogue, ProductListOptions(), extensions);
    for (const auto& row : list.rows()) {
        // File numbers run from 1 through Count inclusive.
        for (int i = 1; i <= ProductFilterFile::Count; ++i) {
            (void)extensions.inProductFilter(row->data.partNo, i);
        }
        for (int i = 1; i <= AdditionalInfoFile::Count; ++i) {
            const QString value = extensions.addInfo(row->data.partNo, i);
            (void)extensions.addInfoEmptyColour(i, value);
            (void)extensions.addInfoDescription(i);
        }
        (void)extensions.additionalMessage(row->data.partNo);
    }
}

void additionalSettings(std::span<const std::uint8_t> input)
{
    const QString folder = freshFolder(QStringLiteral("program"));
    writeFile(folder + QStringLiteral("AdditionalSettings.txt"), bytesOf(input));
    // Two quick-start pictures, so that entries become buttons.
    writeFile(folder + QStringLiteral("QuickStart1.bmp"), "BM");
    writeFile(folder + QStringLiteral("QuickStart20.bmp"), "BM");
    const AdditionalSettings settings = AdditionalSettings::read(folder);
    // With two pictures there can be at most two quick starts, and the data folder must come back
    // ending in '/' whatever the file says.
    if (settings.quickStarts.size() > 2 || !settings.dataFolder.endsWith(u'/')) {
        failed("additionalsettings",
               QStringLiteral("impossible result for data folder ") + settings.dataFolder);
    }
}

// ---- catalogue resources and archives ------------------------------------------------------

// The six-article catalogue with 20 interface strings per language instead of 279: the
// interface strings are 95 % of its lines, and the checker only counts them, so every input
// would otherwise pay for finding 18,000 line breaks.
MapResources slimCatalogue()
{
    MapResources source = test::miniCatalogue();
    const QStringList strings = decodeResourceLines(*source.read(QStringLiteral("PROGRAMSTRINGS")));
    // The strings are treated as kLanguageEntries equal blocks, and the first 20 of each block are
    // kept in order; with 279 per language, the block for language 2 starts at 558.
    const qsizetype perLanguage = strings.size() / kLanguageEntries;
    QStringList slim;
    for (qsizetype language = 0; language < kLanguageEntries; ++language) {
        slim << strings.mid(language * perLanguage, 20);
    }
    source.set(QStringLiteral("PROGRAMSTRINGS"), test::utf8Resource(slim));
    return source;
}

// The first line names a resource of the six-article catalogue, the rest replaces its bytes.
// Whatever the checker accepts must load and build a product list.
void resources(std::span<const std::uint8_t> input)
{
    const QByteArray bytes = bytesOf(input);
    const qsizetype newline = bytes.indexOf('\n');
    // Without a newline the whole input is the name and the resource gets empty bytes; the name is
    // trimmed, so a trailing '\r' or blank still names the resource.
    const QString name = QString::fromLatin1(bytes.left(newline < 0 ? bytes.size() : newline)).trimmed();
    // Made once; each input works on its own copy, so no change carries over to the next input.
    static const MapResources mini = slimCatalogue();
    MapResources source = mini;
    // An empty first line leaves the catalogue unchanged, and it must then pass as it is.
    if (!name.isEmpty()) {
        source.set(name, newline < 0 ? QByteArray() : bytes.mid(newline + 1));
    }
    // Only resources the checker accepts go on; the property tested is that acceptance means
    // loading works.
    if (!validateResources(source).isEmpty()) {
        return;
    }
    try {
        Catalogue catalogue(source);
        catalogue.loadAll();
        ProductList list;
        // Building the product list reads the loaded data, so checked resources that fail only at
        // this stage are caught too.
        list.build(catalogue, ProductListOptions(), ProductListExtensions());
    } catch (const CatalogueError& e) {
        failed("resources", QStringLiteral("checked resources do not load: ") + QString::fromUtf8(e.what()));
    }
}

void indexList(std::span<const std::uint8_t> input)
{
    const QByteArray bytes = bytesOf(input);
    (void)parseArchiveDate(bytes);
    const CatalogueList list = CatalogueList::fromResource(bytes);
    for (int i = 0; i < list.count() && i < 64; ++i) {
        const int found = list.indexOf(list.lineView(i));
        if (found < 0 || found > i) {
            failed("indexlist", QStringLiteral("line %1 is not found by its own text").arg(i));
        }
    }
    (void)list.indexOf(QStringLiteral("543210"));
    // The same text as the catalogue archive's index, the operating-instructions lists and a
    // download server's folder listing.
    (void)cataloguePdfNames(list, list, QStringLiteral("543210"));
    // Both lists the constructor takes are the input list.
    const OperatingInstructions instructions(list, list);
    const QStringList ids =
        instructions.documentIds(list.count() > 0 ? list.line(0).section(u';', 0, 0) : QString());
    const QStringList entries = instructions.languageEntries(ids);
    (void)OperatingInstructions::preselectedEntry(entries, QStringLiteral("gb/en"));
    for (const QString& entry : entries) {
        (void)instructions.rows(ids, OperatingInstructions::languageCodeOf(entry));
    }
    (void)onlineDateFromListing(bytes, QStringLiteral("Pictures.PIC"));
}

void zipArchive(std::span<const std::uint8_t> input)
{
    const QString exe = freshFolder(QStringLiteral("exe"));
    const QString local = freshFolder(QStringLiteral("local"));
    // The same bytes become both archives, so one input fuzzes the picture reader and the
    // instructions reader.
    writeFile(exe + QStringLiteral("Pictures.PIC"), bytesOf(input));
    writeFile(exe + QStringLiteral("OperatingInstructions.CAT"), bytesOf(input));
    LocalArchives archives;
    // exe and local are both fresh folders, so only the two files written above can be found.
    archives.open({exe, local}, QByteArrayLiteral("fuzz-password"), true);
    if (archives.pictures()) {
        for (const char* partNo : {"100", "543210", "zzz"}) {
            for (PictureKind kind : {PictureKind::Photo, PictureKind::Symbol}) {
                (void)archives.localPicture(QString::fromLatin1(partNo), kind);
            }
        }
        (void)archives.pictures()->read(QStringLiteral("../Version.txt"));
    }
    if (archives.operatingInstructions()) {
        const CatalogueList& files = archives.instructionFiles();
        const QString out = freshFolder(QStringLiteral("extracted"));
        // At most 8 entries per input, which bounds the extraction time.
        for (int i = 0; i < files.count() && i < 8; ++i) {
            (void)archives.operatingInstructions()->read(files.line(i));
            // An entry name from the archive's own list never writes outside the folder.
            const QString path = extractFromArchive(*archives.operatingInstructions(),
                                                    files.line(i).section(u';', 1, 1), QString(), out);
            // An empty path means nothing was extracted; any other result must lie directly in
            // out.
            if (!path.isEmpty() && QFileInfo(path).absoluteDir() != QDir(out)) {
                failed("ziparchive", QStringLiteral("extracted outside the folder: ") + path);
            }
        }
    }
    archives.close();
}

// ---- service answers -----------------------------------------------------------------------

void pricing(std::span<const std::uint8_t> input)
{
    // Each piece of the input is one HTTP answer, handed out in the order the request code asks.
    ScriptedTransport transport(splitAnswers(bytesOf(input)));
    PricingRequest request(QStringLiteral("1000"), QStringLiteral("EN"), QStringLiteral("DE01"));
    request.addItem(QStringLiteral("543210"), {}, 1, {});
    try {
        (void)request.execute(transport, QStringLiteral("http://127.0.0.1:9/products"),
                              QStringLiteral("fuzz-key"), {});
    } catch (const ServiceError&) {
    }
    try {
        (void)formatNetPrice(0, QStringLiteral("EUR"), QLocale::c());
    } catch (const ServiceError&) {
    }
}

void deliveryDate(std::span<const std::uint8_t> input)
{
    ScriptedTransport transport(splitAnswers(bytesOf(input)));
    DeliveryContext context;
    context.internalMode = true;
    context.defaultCustomer = QStringLiteral("1000");
    context.defaultSalesOrg = QStringLiteral("DE01");
    context.onRequestText = QStringLiteral("on request");
    context.shippingDateText = QStringLiteral("shipping date");
    // ISO dates keep the text independent of the host locale.
    context.formatDate = [](const QDate& date) {
        return date.toString(Qt::ISODate);
    };
    context.priceLocale = QLocale::c();
    try {
        (void)queryDeliveryDateText(transport, fuzzConfig(), context, QStringLiteral("2"),
                                    QStringLiteral("543210"), false, {}, {}, {});
    } catch (const ServiceError&) {
    }
}

void orderId(std::span<const std::uint8_t> input)
{
    const QList<QByteArray> answers = splitAnswers(bytesOf(input));
    ScriptedTransport transport(answers);
    try {
        (void)resolveOrderId(transport, QStringLiteral("http://127.0.0.1:9/oid"), QStringLiteral("fuzz-key"),
                             QStringLiteral("C12345-250/3"));
    } catch (const ServiceError&) {
    }
    // The items XML on its own, as the parts list and the offline components hand it over.
    (void)readItemsXml(QString::fromUtf8(answers.value(0)));
}

void configCheck(std::span<const std::uint8_t> input)
{
    ScriptedTransport transport(splitAnswers(bytesOf(input)));
    ConsistencyRequest request;
    request.headMatNo = QStringLiteral("8800101");
    request.orderCode1 = QStringLiteral("QX-40-100-A");
    request.orderCode2 = QStringLiteral("QY-1");
    try {
        (void)checkConsistency(transport, QStringLiteral("http://127.0.0.1:9/check"),
                               QStringLiteral("fuzz-key"), {}, request);
    } catch (const ServiceError&) {
    }
}

void materialInfo(std::span<const std::uint8_t> input)
{
    const QList<QByteArray> answers = splitAnswers(bytesOf(input));
    ScriptedTransport transport(answers);
    try {
        (void)queryMaterialInfo(transport, fuzzConfig(), QStringLiteral("Optimal"),
                                QStringLiteral("QX-40-100-A"), QStringLiteral("QY-1"), false);
    } catch (const ServiceError&) {
    }
    // The first piece is also read on its own as XML text; formatting and tag lookup run even when
    // the service call threw.
    const QString text = QString::fromUtf8(answers.value(0));
    try {
        (void)formatXmlIndented(text);
    } catch (const ServiceError&) {
        // Its promise for text that is not XML.
    }
    (void)tagText(text, QStringLiteral("Optimal"));
}

void spareParts(std::span<const std::uint8_t> input)
{
    const QList<QByteArray> answers = splitAnswers(bytesOf(input));
    {
        // Each call gets a new transport over the same answers, so both calls start at the first
        // answer instead of the second call getting what the first left over.
        ScriptedTransport transport(answers);
        (void)requestProductKey(transport, fuzzConfig(), QStringLiteral("ABCDEFGHJK1"));
    }
    {
        ScriptedTransport transport(answers);
        (void)requestIdentCodeSpareParts(transport, fuzzConfig(), QStringLiteral("QX-40"),
                                         QStringLiteral("QY-1"));
    }
}

void pdhDatasheet(std::span<const std::uint8_t> input)
{
    const QList<QByteArray> answers = splitAnswers(bytesOf(input));
    const PdhEndpoint endpoint{QStringLiteral("http://127.0.0.1:9/graphql"), QStringLiteral("fuzz-key"), {}};
    for (PdhRequestKind kind :
         {PdhRequestKind::AllAttributes, PdhRequestKind::TopFeatures, PdhRequestKind::NamedAttributes}) {
        // Each kind gets a new transport and unit cache, so the requests or cached units of one
        // kind do not change what another kind reads.
        ScriptedTransport transport(answers);
        PdhUnitCache units;
        PdhDatasheetBuilder builder(transport, units, endpoint);
        builder.articleId = QStringLiteral("543210");
        builder.language = QStringLiteral("DE");
        builder.kind = kind;
        builder.attributeNames = {QStringLiteral("MYCHAR_3073_01")};
        builder.numberFormat = NumberFormat();
        try {
            (void)builder.build();
        } catch (const ServiceError&) {
        }
    }
}

void pdhMedia(std::span<const std::uint8_t> input)
{
    ScriptedTransport transport(splitAnswers(bytesOf(input)));
    const PdhEndpoint endpoint{QStringLiteral("http://127.0.0.1:9/graphql"), QStringLiteral("fuzz-key"), {}};
    try {
        (void)getArticlePdfs(transport, endpoint, QStringLiteral("DE"), QStringLiteral("543210"));
    } catch (const ServiceError&) {
    }
}

void json(std::span<const std::uint8_t> input)
{
    QJsonObject object;
    try {
        // Text that does not parse as an object goes to quotedAnswer instead and ends the input.
        object = parseJsonObject(bytesOf(input));
    } catch (const JsonReadError&) {
        (void)quotedAnswer(bytesOf(input), 200);
        return;
    }
    // Every member is read as every type. Each accessor may throw JsonReadError on a type
    // mismatch; this is caught per accessor so the other accessors still run.
    for (const QString& name : object.keys()) {
        try {
            (void)jsonTextMember(object, name);
        } catch (const JsonReadError&) {
        }
        try {
            (void)jsonIntMember(object, name);
        } catch (const JsonReadError&) {
        }
        try {
            (void)jsonBoolMember(object, name);
        } catch (const JsonReadError&) {
        }
        try {
            (void)jsonArrayMember(object, name);
        } catch (const JsonReadError&) {
        }
    }
}

// ---- the query pipeline --------------------------------------------------------------------

// Answers the identification-code step from the input, so that its answer reader is fuzzed too.
class ScriptedSteps final : public OnlineSearchSteps
{
public:
    QString decodeAnswer;
    // Order ids and product keys never resolve, so the search runs only its offline paths plus the
    // scripted id-code answer.
    std::optional<ItemsXmlArticle> resolveOrderId(const QString&) override { return std::nullopt; }
    QString decodeIdCode(const QString&, const QString&) override { return decodeAnswer; }
    std::optional<ProductKeyArticle> resolveProductKey(const QString&) override { return std::nullopt; }
};

void query(std::span<const std::uint8_t> input)
{
    struct Engine
    {
        ProductListExtensions extensions;
        ProductList list;
        HeadlessSearchView view{list};
        ScriptedSteps online;
        std::unique_ptr<SearchEngine> engine;
        Engine()
        {
            list.build(*miniCatalogue().catalogue, ProductListOptions(), extensions);
            engine =
                std::make_unique<SearchEngine>(list, extensions, *miniCatalogue().catalogue, view, online);
        }
    };
    // Built once for the process; the view reset and field assignment below make each input start
    // its search from the same view and fields.
    static Engine state;

    const QList<QByteArray> parts = splitAnswers(bytesOf(input));
    const QString text = QString::fromUtf8(parts.value(0));
    // The second piece is what decodeIdCode answers during this input's search; without a second
    // piece it is empty.
    state.online.decodeAnswer = QString::fromUtf8(parts.value(1));

    // The pure text rules first: what the search field and the clipboard text go through.
    (void)matchcode(text);
    (void)lettersAndDigits(text);
    const QString trimmed = trimBlanksAndControls(text);
    (void)trimLeadingZeros(trimmed);
    (void)isInteger32(trimmed);
    (void)decimalValue(trimmed);
    (void)productKeyCheck(trimmed);
    (void)startsLikeOrderId(trimmed);
    (void)isOrderId(trimmed);
    (void)fillLengthTemplate(QStringLiteral("XYZ-18-    -A"), trimmed);
    (void)lengthFromIdLine(trimmed);
    const IdCodeLines lines = splitIdCode(text);

    // The search field: both code lines, then the live search as typing and as Return runs it.
    state.view.reset();
    // The last member is true exactly when the second code line has text.
    state.engine->fields() = SearchFields{lines.line1, lines.line2, QString(), !lines.line2.isEmpty()};
    state.engine->runLiveSearch(true);
    // Pasted or monitored clipboard text selects the article it names.
    (void)state.engine->selectProductByQuery(trimmed, true);
    (void)state.engine->selectProductByQuery(trimmed, false);
    (void)state.engine->findFirst(text);
}

// What the configurators hand back: the offline configurator's JSON answer and the web
// configurator's result post, decoded and read as the window does, and pretty-printed as its
// debug output shows it.
void configurator(std::span<const std::uint8_t> input)
{
    const QByteArray bytes = bytesOf(input);
    // Each reader gets the raw bytes; ServiceError is the refusal each may give, and any other
    // exception reaches the fuzzer.
    try {
        (void)parseOfflineAnswer(QString::fromUtf8(bytes));
    } catch (const ServiceError&) {
    }
    try {
        (void)webconfigurator::readResultBody(bytes);
    } catch (const ServiceError&) {
    }
    // Decoded once; the XML reader, the caption and the round-trip check below all use this value.
    const QString decoded = webconfigurator::urlDecodeFormValue(bytes);
    try {
        (void)webconfigurator::formatResultXml(webconfigurator::resultXmlOf(decoded));
    } catch (const ServiceError&) {
    }
    (void)webconfigurator::captionOf(decoded);
    // A "%" in the text meets the double-encoding rule on the way back; everything else returns.
    if (!decoded.contains(u'%') &&
        webconfigurator::urlDecodeFormValue(webconfigurator::urlEncodeFormValue(decoded)) != decoded)
        failed("configurator", QStringLiteral("form encoding does not round-trip"));
}

// ---- the quick add's line reader -------------------------------------------------------------

// The services of the quick add answer from the input: the material information as given, the
// order identifier through the service's own answer reader (which may refuse it).
class ScriptedQuickAddServices final : public QuickAddServices
{
public:
    QString materialAnswer;
    QByteArray orderAnswer;
    QString materialInfo(const QString&, const QString&) override { return materialAnswer; }
    // parseOrderIdAnswer may throw OrderIdError; quickAdd catches it for each line.
    ItemsXmlArticle resolveOrderId(const QString&) override { return parseOrderIdAnswer(orderAnswer); }
};

// Input: the pasted block, the material-information answer, the order-identifier answer and a
// byte of options (layout, separator, columns, accessories), separated by the answer marker.
void quickAdd(std::span<const std::uint8_t> input)
{
    struct State
    {
        ProductListExtensions extensions;
        ProductList list;
        State() { list.build(*miniCatalogue().catalogue, ProductListOptions(), extensions); }
    };
    // Kept for the process; only the parts list built for each input changes.
    static State state;
    const Catalogue& catalogue = *miniCatalogue().catalogue;

    const QList<QByteArray> parts = splitAnswers(bytesOf(input));
    const QString block = QString::fromUtf8(parts.value(0));
    ScriptedQuickAddServices services;
    services.materialAnswer = QString::fromUtf8(parts.value(1));
    services.orderAnswer = parts.value(2);
    // A missing fourth piece gives flags 0: layout 0, tab separator, quantity and part number on,
    // no accessories, search-key panel hidden.
    const quint8 flags = parts.value(3).isEmpty() ? 0 : quint8(parts.value(3).at(0));

    QuickAddOptions options;
    // Bits: 4 selects ';', 8 selects the detected separator, 16 turns quantity off, 32 turns part
    // numbers off, 64 and 128 select accessories, 1 shows the panel. For example, 13 gives layout
    // 1, a visible panel and ';' that is then replaced by the detected separator.
    options.layout = QuickAddLayout(flags % 3);
    options.separator = (flags & 4) ? QStringLiteral(";") : QStringLiteral("\t");
    // Detection runs on the separator chosen by bit 4, before bit 8 can replace it with the
    // detected one.
    const QuickAddDetection detection = detectQuickAddColumns(block, options.separator);
    if (detection.partNumbersOnly && detection.codesOnly) {
        failed("quickadd", QStringLiteral("both column choices at once"));
    }
    if (flags & 8) {
        options.separator = detection.separator;
    }
    options.quantity = !(flags & 16);
    options.customerQuantity = options.quantity;
    // Turning part numbers off with bit 32 is overridden when detection found part numbers only.
    options.partNo = !(flags & 32) || detection.partNumbersOnly;
    options.recommendedAccessories = flags & 64;
    options.allAccessories = flags & 128;

    QuickAddContext context;
    context.list = &state.list;
    context.idCodePrefixes = &catalogue.list(QStringLiteral("LBSTARTIDCODE"));
    context.twoLineIdCodes = &catalogue.list(QStringLiteral("ZWEIZEILIGERIDCODE"));
    context.accessoryLinks = &catalogue.list(QStringLiteral("ACCDATALINKTOACCARTICLEIDLISTKX"));
    // One search key, linking K1 to part 100 and id code KSC-10, so lines that name it have
    // something to resolve.
    context.searchKeys = {SearchKeyRef{QStringLiteral("K1"), QStringLiteral("100"), QStringLiteral("KSC-10"), {}, {}, {}}};
    context.searchKeyPanelVisible = flags & 1;
    QuickAddReader reader(context, services);

    PartsList list;
    // Split on '\n' only, so a '\r' before it stays in the line for the reader to handle.
    for (const QStringView line : QStringView(block).split(u'\n')) {
        const int before = list.count();
        std::vector<QuickAddMade> made;
        try {
            made = reader.addLine(list, line, options);
        } catch (const OrderIdError&) {
            // The order-identifier reader refused the answer: the run ends there, as in the window.
            if (list.count() != before) {
                failed("quickadd", QStringLiteral("a failing line left entries behind"));
            }
            break;
        }
        // Each added entry must be reported exactly once: with 2 entries before and 3 reported,
        // there must be 5 after.
        if (list.count() != before + int(made.size())) {
            failed("quickadd", QStringLiteral("entries and their report differ"));
        }
        for (const QuickAddMade& m : made) {
            const PartsListEntry& entry = list.entries.at(size_t(m.index));
            // Running numbers are 1-based positions, so index 0 must hold "1".
            if (entry.at(sub::RunningNo) != QString::number(m.index + 1)) {
                failed("quickadd", QStringLiteral("running number %1 at %2").arg(entry.at(sub::RunningNo)).arg(m.index));
            }
            if (!entry.quantity.isEmpty() && !isInteger32(entry.quantity)) {
                failed("quickadd", QStringLiteral("quantity \"%1\"").arg(entry.quantity));
            }
            // Every entry for a line that was not found must carry this grey colour value.
            if (!m.found && entry.links.color != 0x00C0C0C0u) {
                failed("quickadd", QStringLiteral("an unknown line that is not grey"));
            }
        }
        // An unknown line yields exactly its own entry, never accessories after it.
        if (!made.empty() && !made.front().found && made.size() != 1) {
            failed("quickadd", QStringLiteral("accessories of an unknown line"));
        }
    }
}

// ---- the two ciphers -------------------------------------------------------------------------

// Input: two bytes of key, a byte of markers, then the text. The decoder takes whatever a data
// file holds; what the code page can hold comes back through both ciphers unchanged.
void dataCipher(std::span<const std::uint8_t> input)
{
    const QByteArray bytes = bytesOf(input);
    if (bytes.size() < 3) {
        return;
    }
    // The first byte is the high byte of the key: the bytes 0x12 0x34 give key 0x1234.
    const quint16 key = quint16(quint8(bytes.at(0)) << 8 | quint8(bytes.at(1)));
    const quint8 flags = quint8(bytes.at(2));
    const QString text = QString::fromUtf8(bytes.mid(3));

    (void)decryptDataText(text, key);
    // The Windows-1252 bytes and their decoding are what a round trip can give back; characters
    // the code page cannot hold do not return.
    const QByteArray codePage = toWindows1252(text);
    if (const std::optional<QString> enciphered = encryptDataText(text, key)) {
        if (decryptDataText(*enciphered, key) != fromWindows1252(codePage)) {
            failed("datacipher", QStringLiteral("text does not come back: ") + text.left(80));
        }
    } else if (codePage.size() <= kMaxDataTextBytes) {
        failed("datacipher", QStringLiteral("a short text refused"));
    }

    (void)cipherNumber(text);
    CipherMarkers markers;
    markers.crypted = flags & 1;
    markers.dCrypted = flags & 2;
    markers.fCrypted = flags & 4;
    markers.cryptedX = flags & 8;
    markers.dCryptedX = flags & 16;
    markers.eCryptedX = flags & 32;
    markers.fCryptedX = flags & 64;
    CipherKeys keys;
    keys.everybody = key;
    keys.internal = key ^ 0x5A5A;
    keys.user = userKeyNumber(text, 1111);
    keys.domain = domainKeyNumber(text, 2222);
    // The same 16 bits read as signed give the dealer key, so 0xFF00 becomes -256.
    keys.dealer = qint16(key);
    keys.internalMode = flags & 128;
    // Bit 128 chooses internal mode or the dealer edition, and exactly one of the two is set.
    keys.dealerEdition = !(flags & 128);
    // Without '=' equals is -1: the name is then empty and mid(0) passes the whole text as the
    // value.
    const qsizetype equals = text.indexOf(u'=');
    (void)decipherInfoValue(markers, keys, text.left(qMax<qsizetype>(equals, 0)), text.mid(equals + 1));
    (void)decipherProductLine(markers, keys, text);

    // The settings cipher: whatever is stored is only ever refused, and what it writes reads back.
    const QString password = QStringLiteral("fuzz-password");
    (void)decryptSettingText(text, password);
    // The settings cipher has no refusal on the way in, so every text, including one the code page
    // cannot hold, must come back exactly.
    const std::optional<QString> back = decryptSettingText(encryptSettingText(text, password), password);
    if (!back || *back != text) {
        failed("datacipher", QStringLiteral("a stored secret does not read back"));
    }
}

// ---- the answers of the maker's web site -----------------------------------------------------

// An Ed25519 key made for this harness only; no signature of the input verifies with it, except
// by a break of the signature scheme.
const QByteArray kHarnessPublicKey = QByteArrayLiteral("-----BEGIN PUBLIC KEY-----\n"
                                                       "MCowBQYDK2VwAyEAKOIlMAR/qP7lLIjEX7G3rTp3NmGLDPUl2jPdcT44o78=\n"
                                                       "-----END PUBLIC KEY-----\n");

// Input: the version answer, the update's checksum file, its signature, a public key and the
// cart service's answer, separated by the answer marker.
void siteAnswers(std::span<const std::uint8_t> input)
{
    const QList<QByteArray> parts = splitAnswers(bytesOf(input));
    const QString latest = latestVersionFromAnswer(parts.value(0));
    // Any result other than kNoVersion must start with "20" and be no longer than
    // kMaxVersionLength.
    if (latest != QLatin1String(kNoVersion) &&
        (!latest.startsWith(QLatin1String("20")) || latest.size() > kMaxVersionLength)) {
        failed("siteanswers", QStringLiteral("impossible version ") + latest);
    }
    (void)isNewerVersion(QStringLiteral("2025.01"), latest);
    {
        // The transport plays back all pieces from the first, so fetchLatestVersion reads the same
        // first piece; it must report the site as reached and agree with the direct reading.
        ScriptedTransport transport(parts);
        const VersionAnswer answer = fetchLatestVersion(transport, QStringLiteral("http://127.0.0.1:9/"));
        if (!answer.reached || answer.latest != latest) {
            failed("siteanswers", QStringLiteral("the fetched version differs: ") + answer.latest);
        }
    }
    if (const std::optional<QByteArray> digest = digestFromChecksumFile(parts.value(1))) {
        // A checksum file may only ever yield a 32-byte digest.
        if (digest->size() != 32) {
            failed("siteanswers", QStringLiteral("a digest of %1 bytes").arg(digest->size()));
        }
    }
    // With the harness's own key, verification must fail for every input.
    if (verifySignature(kHarnessPublicKey, parts.value(1), parts.value(2))) {
        failed("siteanswers", QStringLiteral("a made-up signature verified"));
    }
    (void)verifySignature(parts.value(3), parts.value(1), parts.value(2));
    {
        // Only the fifth piece is given, so the cart post gets it as its single answer and 503
        // after that.
        ScriptedTransport transport({parts.value(4)});
        const CpqCartAnswer answer = postCpqCart(transport, QStringLiteral("http://127.0.0.1:9"),
                                                 QStringLiteral("Kestrix fuzz"), "{}");
        // A shown cart answer must never be longer than 4096 characters.
        if (answer.text.size() > 4096) {
            failed("siteanswers", QStringLiteral("a cart answer of %1 characters shown").arg(answer.text.size()));
        }
    }
}

// ---- the CAD installation's start.env ----------------------------------------------------------

void startEnv(std::span<const std::uint8_t> input)
{
    const QString text = QString::fromUtf8(bytesOf(input));
    StartEnv env = StartEnv::fromText(text, QStringLiteral("/opt/cad"));
    env.setEnvironment([](const QString& name) -> std::optional<QString> {
        // Names of odd length are unset and names of even length expand to /env/NAME, so both
        // cases occur: HOME gives /env/HOME, while PATH2 gives nothing.
        if (name.size() % 2) {
            return std::nullopt;
        }
        return QStringLiteral("/env/") + name;
    });
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        // Lines without '=' or starting with it name no key and are skipped.
        if (equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed().toString();
        const QString value = env.expanded(key);
        // Every value names a folder; nothing a file of a few lines holds may grow past a path.
        if (value.size() > kMaxStartEnvValue) {
            failed("startenv", QStringLiteral("a value of %1 characters").arg(value.size()));
        }
    }
}

// KESTRIX_FUZZ_TARGET selects one of these by name; findTarget returns the first entry whose name
// matches.
constexpr Target kTargets[] = {
    {"partslist", partsList},
    {"tarvel", tarvel},
    {"inifile", iniFile},
    {"datafolder", dataFolder},
    {"additionalsettings", additionalSettings},
    {"resources", resources},
    {"indexlist", indexList},
    {"ziparchive", zipArchive},
    {"json", json},
    {"pricing", pricing},
    {"deliverydate", deliveryDate},
    {"orderid", orderId},
    {"configcheck", configCheck},
    {"materialinfo", materialInfo},
    {"spareparts", spareParts},
    {"pdhdatasheet", pdhDatasheet},
    {"pdhmedia", pdhMedia},
    {"query", query},
    {"configurator", configurator},
    {"quickadd", quickAdd},
    {"datacipher", dataCipher},
    {"siteanswers", siteAnswers},
    {"startenv", startEnv},
};

} // namespace

std::span<const Target> targets()
{
    return kTargets;
}

// Linear search by exact name; an unknown name returns null, and the fuzz entry reports it and
// exits.
const Target* findTarget(std::string_view name)
{
    for (const Target& target : kTargets) {
        if (name == target.name) {
            return &target;
        }
    }
    return nullptr;
}

// Aborts so libFuzzer records the input as a crash; the message is flushed first so it reaches
// stderr before the process ends.
void failed(const char* target, const QString& what)
{
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

// Cuts the input at every kAnswerSeparator and always returns at least one piece. With separator
// S, "aSbS" gives "a", "b" and an empty last piece, and an input without S comes back whole.
QList<QByteArray> splitAnswers(const QByteArray& input)
{
    QList<QByteArray> answers;
    const QByteArray separator(kAnswerSeparator);
    qsizetype start = 0;
    while (true) {
        const qsizetype at = input.indexOf(separator, start);
        if (at < 0) {
            answers.append(input.mid(start));
            return answers;
        }
        answers.append(input.mid(start, at - start));
        // Searching resumes after the separator, so the bytes of one separator are never matched
        // twice.
        start = at + separator.size();
    }
}

} // namespace kx::fuzz
