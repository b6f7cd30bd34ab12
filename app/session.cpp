/*
 * Holds the state that both front ends share and drives it in two phases. create() reads options,
 * the environment, settings, interface strings, language and product range. activate() loads the
 * rest of the catalogue and reads the data folder in parallel, then opens the archives and builds
 * the list and the tree. The article index used for single-article lookups is built on demand and
 * discarded whenever range, outdated option, extensions, language or article data change. Free
 * functions build the client identity and map the stored range numbers.
 */
#include "app/session.h"

#include "app/languagetable.h"
#include "base/interfacestrings.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "catalogue/builddata.h"
#include "catalogue/resourcesource.h"
#include "search/articleindex.h"
#include "search/datafolderextensions.h"
#include "search/productlistmodel.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <future>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace kx {

namespace {
const QString kInternalDomain = QStringLiteral("NORVANE");
} // namespace

Session::Session(const ResourceSource& resources, SettingsStore& settings, SessionFolders folders)
    : m_resources(resources), m_settings(settings), m_folders(std::move(folders)), m_catalogue(resources)
{
    // The default extensions read the data folder. The raw pointer keeps access to the
    // folder-specific calls while m_extensions owns the object.
    auto dataFolder = std::make_unique<DataFolderExtensions>();
    m_dataFolderExtensions = dataFolder.get();
    m_extensions = std::move(dataFolder);
}

Session::~Session() = default;

QString Session::programVersion()
{
    return QStringLiteral("%1.%2")
        .arg(KESTRIX_VERSION_MAJOR)
        .arg(KESTRIX_VERSION_MINOR, 2, 10, QLatin1Char('0'));
}

void Session::setProductRange(ProductRange range)
{
    m_productRange = range;
    // The article index depends on the range. Resetting it makes the next firstArticleRow build a
    // new one.
    m_articleIndex.reset();
}

void Session::setOutdatedProducts(bool on)
{
    m_outdatedProducts = on;
    m_articleIndex.reset();
}

void Session::setExtensions(std::unique_ptr<ProductListExtensions> extensions)
{
    m_articleIndex.reset();
    // Null is replaced by empty extensions, so *m_extensions is always valid. Clearing
    // m_dataFolderExtensions makes activateArticleData skip the folder read.
    m_extensions = extensions ? std::move(extensions) : std::make_unique<ProductListExtensions>();
    m_dataFolderExtensions = nullptr;
}

void Session::setDataFolder(const QString& folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    // Adds a trailing slash so file names can be appended: "C:\data" becomes "C:/data/". An empty
    // folder stays empty.
    if (!path.isEmpty() && !path.endsWith(u'/')) {
        path += u'/';
    }
    m_additional.dataFolder = path;
}

bool Session::dealerEdition()
{
    return builddata::kDealerName[0] != '\0';
}

QByteArray Session::archivePassword() const
{
    return m_settings.read(settings::ArchivePassword, QString::fromLatin1(builddata::kDefaultArchivePassword))
        .toUtf8();
}

QString Session::loginName()
{
    // USER comes first. On Unix a missing USER falls back to the passwd entry of the effective
    // user.
    QString name = qEnvironmentVariable("USER");
#ifdef Q_OS_UNIX
    if (name.isEmpty()) {
        if (const passwd* entry = getpwuid(geteuid())) {
            name = QString::fromLocal8Bit(entry->pw_name);
        }
    }
#endif
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QStringList Session::productListCaptions() const
{
    // Entry 0 keeps its default caption, entries 1 to 4 take interface strings, and entries 5 to
    // 4+Count take the information-file descriptions. The default list must already have that many
    // entries, because indexing does not grow it.
    QStringList captions = defaultProductListCaptions();
    captions[1] = programString(strings::Type);
    captions[2] = programString(strings::PartNo);
    captions[3] = programString(strings::Designation);
    captions[4] = programString(strings::PackagingUnitShort);
    for (int i = 1; i <= AdditionalInfoFile::Count; ++i) {
        captions[4 + i] = m_extensions->addInfoDescription(i);
    }
    return captions;
}

CipherKeys Session::cipherKeys() const
{
    // Uses the name and domain that create() stored, so before create() both are empty.
    return cipherKeysFor(m_settings, m_environment.userName, m_environment.userDomain, m_internalMode);
}

CipherKeys Session::cipherKeysFor(const SettingsStore& settings, const QString& userName,
                                  const QString& userDomain, bool internalMode)
{
    CipherKeys keys;
    keys.everybody = settings.read(settings::EverybodyKey);
    keys.internal = settings.read(settings::InternalKey);
    keys.user = userKeyNumber(userName, settings.read(settings::UserNumberFallback));
    keys.domain = domainKeyNumber(userDomain, settings.read(settings::DomainNumberFallback));
    keys.dealerEdition = dealerEdition();
    // toInt gives 0 when the build's dealer number is not numeric. The value is then narrowed to
    // 16 bits.
    keys.dealer = qint16(QString::fromLatin1(builddata::kDealerNumber).toInt());
    keys.internalMode = internalMode;
    return keys;
}

void Session::create(const StartupOptions& options, const SessionEnvironment& environment)
{
    m_options = options;
    m_environment = environment;
    m_catalogue.loadCreatePhase();

    // The domain comparison ignores case. The start option can only switch internal mode off,
    // never on.
    m_internalMode = environment.userDomain.compare(kInternalDomain, Qt::CaseInsensitive) == 0;
    if (options.clearInternalMode) {
        m_internalMode = false;
    }

    m_additional = AdditionalSettings::read(m_folders.exeFolder);
    m_catalogue.loadProgramStrings();

    // On first use this can draw a GUID and write it to the settings.
    m_clientIdentity = kx::clientIdentity(m_settings, environment.languageAbbreviation);

    const LanguageChoice choice = languageForAbbreviation(environment.languageAbbreviation);
    int index = choice.index;
    // languageCount() is 0 until the interface strings are loaded. That is why loadProgramStrings
    // runs before this check; otherwise every stored override would be rejected as out of range.
    if (m_settings.read(settings::OverwriteLanguage)) {
        index = m_settings.read(settings::OverwriteLanguageIndex);
        if (index < 0 || index >= languageCount()) {
            index = choice.index;
        }
    }
    // Set before storedProductRange below, which uses it for stored value 0.
    m_defaultRange = choice.range;
    setLanguage(index);
    // Uses the start index, so a later setLanguage leaves the campaign unchanged.
    m_campaign.code = defaultCampaignCode(index);

    m_productRange = storedProductRange();
    // Without a stored choice, outdated products are shown exactly in internal mode.
    m_outdatedProducts = m_settings.read(settings::OutdatedProducts, m_internalMode);
}

ProductListOptions Session::productListOptions() const
{
    ProductListOptions options;
    options.range = m_productRange;
    options.productLanguage = m_productLanguage;
    options.nodeLanguage = m_nodeLanguage;
    options.packSizeLabel = programString(strings::PackSize);
    options.coreRangeRegion = coreRangeRegion();
    options.outdatedProducts = m_outdatedProducts;
    return options;
}

void Session::activateArticleData()
{
    // A second call returns here, so activate() after activateArticleData() does not read the data
    // twice.
    if (m_articleDataReady) {
        return;
    }
    std::future<void> folderRead;
    if (m_dataFolderExtensions) {
        DataFolderReadOptions readOptions;
        readOptions.keys = cipherKeys();
        readOptions.resources = &m_resources;
        readOptions.noAdditionalInformation = m_options.noAdditionalInformation;
        readOptions.skipAdditionalInformation = m_options.skipAdditionalInformation;
        // The data folder's files are read beside the catalogue's second phase: with big files
        // the two take about as long, and neither needs the other.
        folderRead = std::async(std::launch::async,
                                [extensions = m_dataFolderExtensions, folder = dataFolder(), readOptions] {
                                    // The lambda captures only the extensions pointer, the folder
                                    // and a copy of the options, not the session. The date is
                                    // taken on the worker thread.
                                    extensions->read(folder, QDate::currentDate(), readOptions);
                                });
    }
    m_catalogue.loadActivationPhase();
    // valid() holds only when a read was started. get() waits for the worker and rethrows any
    // exception it threw, before the folder's results are used.
    if (folderRead.valid()) {
        folderRead.get();
        for (const QString& partNo : m_dataFolderExtensions->additionalSearchKeys().twoLineIdCodePartNos()) {
            m_catalogue.appendToList(QStringLiteral("ZWEIZEILIGERIDCODE"), partNo);
        }
    }
    m_articleDataReady = true;
    // An index built before this point would lack the new columns and folder data.
    m_articleIndex.reset();
}

void Session::activate()
{
    activateArticleData();
    // Archives are opened from both the program folder and the per-user data folder.
    m_archives.open({m_folders.exeFolder, m_folders.localDataFolder}, archivePassword());
    m_productList.build(m_catalogue, productListOptions(), *m_extensions);
    // Nodes are assigned only when the extensions supply an additional tree.
    if (const AdditionalTree* additional = m_extensions->additionalTree()) {
        assignAdditionalTreeNodes(m_productList, *additional);
    }
    m_productTree.build(
        m_catalogue, m_nodeLanguage, programVersion(), m_extensions->additionalTree(),
        SpecialTreeNodes::from(*m_extensions, m_outdatedProducts, programString(strings::OutdatedProducts)));
}

std::optional<ProductNodeData> Session::firstArticleRow(const QString& partNo) const
{
    // Built on the first call and kept in a mutable member, so const lookups share it until one of
    // the setters resets it.
    if (!m_articleIndex) {
        m_articleIndex = std::make_unique<ArticleIndex>(m_catalogue, productListOptions(), *m_extensions,
                                                        m_extensions->additionalTree());
    }
    return m_articleIndex->firstRow(partNo);
}

ShopRoots Session::shopRoots() const
{
    return {m_settings.read(settings::ShopBaseUrl), m_settings.read(settings::ShopBaseUrlChina)};
}

QString Session::globalWebRoot() const
{
    return m_settings.read(settings::GlobalWebRoot);
}

void Session::setLanguage(int index)
{
    m_languageIndex = index;
    m_articleIndex.reset();
    // The callback goes through programString, which already uses the new m_languageIndex set
    // above. Changing the order would fetch strings of the old language.
    m_languageValues = languageValuesFor(
        index, [this](int n) { return programString(n); }, shopRoots(), m_internalMode);
    m_productLanguage = m_languageValues.productLanguage;
    m_nodeLanguage = m_languageValues.nodeLanguage;
    // The document archives depend on the language code, so they are reopened on every switch.
    m_documentArchives.open(m_folders.exeFolder, m_languageValues.languageCode, archivePassword());
    m_productList.setLanguageOptions(m_productLanguage, m_nodeLanguage, programString(strings::PackSize),
                                     coreRangeRegion());
}

void Session::retranslateProductTree()
{
    const CatalogueList& nodeNames = m_catalogue.list(QStringLiteral("NODENAMES"));
    const QString outdated = programString(strings::OutdatedProducts);
    const QString version = programVersion();
    for (int i = 0; i < m_productTree.nodeCount(); ++i) {
        const TreeNodeData& node = m_productTree.node(i).data;
        // The root's name is built from the version. Every other node is renamed from the
        // NODENAMES list, and its current name is passed along.
        m_productTree.setNodeName(i, node.id == treeid::Root
                                         ? treeRootName(nodeNames, node.line, m_nodeLanguage, version)
                                         : retranslatedTreeNodeName(nodeNames, node.id, node.line,
                                                                    m_nodeLanguage, node.name, outdated));
    }
}

void Session::retranslateProductList()
{
    retranslateProductRows(m_productList, m_catalogue, m_productLanguage, programString(strings::PackSize));
}

int Session::languageCount() const
{
    // Zero until the interface strings are loaded, and a fixed count after that.
    return m_catalogue.interfaceStrings().lineCount() == 0 ? 0 : kLanguageEntries;
}

int Session::linesPerLanguage() const
{
    return int(m_catalogue.interfaceStrings().linesPerLanguage());
}

QString Session::languageName(int index) const
{
    return m_catalogue.interfaceStrings().string(index, 0);
}

QString Session::programString(int n) const
{
    // Before the first setLanguage the index is -1.
    return m_catalogue.interfaceStrings().string(m_languageIndex, n);
}

ProductRange Session::storedProductRange() const
{
    return productRangeFromSetting(m_settings.read(settings::ProductRange), m_defaultRange);
}

QString clientIdentity(SettingsStore& settings, const QString& languageAbbreviation)
{
    QString guid = settings.read(settings::Guid);
    if (guid == QLatin1String(settings::Guid.defaultValue)) {
        // The GUID is drawn only while the stored value still equals the default. 28 random bits
        // give at most 7 hex digits, padded to 8: 0xABC123 becomes "00ABC123". The value is
        // written and synced at once so later runs keep it.
        const quint32 number = QRandomGenerator::securelySeeded().bounded(1u << 28);
        guid = QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0')).toUpper();
        settings.write(settings::Guid, guid);
        settings.sync();
    }
    const QString version = Session::programVersion();
    // Dropping the two minor digits leaves the major number and its dot: "5.07" gives "5.".
    return QStringLiteral("Kestrix") + version.left(version.size() - 2) + u'[' + languageAbbreviation +
           QStringLiteral("];") + guid;
}

ProductRange productRangeFromSetting(int stored, ProductRange languageDefault)
{
    // Both 1 and 7 read as NAM. Values outside 0 to 10 read as World.
    switch (stored) {
    case 0:
        return languageDefault;
    case 1:
    case 7:
        return ProductRange::NAM;
    case 2:
        return ProductRange::World;
    case 3:
        return ProductRange::DACH;
    case 4:
        return ProductRange::EMEA;
    case 5:
        return ProductRange::GCN;
    case 6:
        return ProductRange::IN;
    case 8:
        return ProductRange::NAS;
    case 9:
        return ProductRange::SAM;
    case 10:
        return ProductRange::SEA;
    default:
        return ProductRange::World;
    }
}

int productRangeToSetting(ProductRange range)
{
    switch (range) {
    case ProductRange::World:
        return 2;
    case ProductRange::DACH:
        return 3;
    case ProductRange::EMEA:
        return 4;
    case ProductRange::GCN:
        return 5;
    case ProductRange::IN:
        return 6;
    case ProductRange::NAM:
        return 7;
    case ProductRange::NAS:
        return 8;
    case ProductRange::SAM:
        return 9;
    case ProductRange::SEA:
        return 10;
    // Limited is written as 0, which reads back as the language's default range, not as Limited.
    case ProductRange::Limited:
        return 0;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

} // namespace kx
