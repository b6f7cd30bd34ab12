#pragma once

#include "app/additionalsettings.h"
#include "app/startupoptions.h"
#include "base/textcipher.h"
#include "catalogue/catalogue.h"
#include "catalogue/localarchives.h"
#include "output/localisation.h"
#include "search/productlist.h"
#include "search/productlistextensions.h"
#include "search/producttree.h"

#include <QString>
#include <memory>
#include <optional>

namespace kx {

class ArticleIndex;
class DataFolderExtensions;
class ResourceSource;
class SettingsStore;

// Folders the program works with.
struct SessionFolders
{
    QString exeFolder;       // program folder and archives, trailing separator
    QString localDataFolder; // per-user working copies, trailing separator
    QString exportFolder;    // proposed for exports
};

// What the program learns about the user and machine at start.
struct SessionEnvironment
{
    QString userDomain; // decides internal mode
    QString userName;
    QString languageAbbreviation; // three letters, e.g. "DEU"
    QString computerName;         // its characters 2 and 3 name the country of internal users
};

// The program's state behind the main window: settings, catalogue, archives, the chosen
// language and range, and the product list. The main window and the command-line tool both
// build it the same way, so the tool sees exactly the list the window shows.
class Session
{
public:
    Session(const ResourceSource& resources, SettingsStore& settings, SessionFolders folders);
    ~Session();

    // The window-independent steps of creating the main window: flags, create-phase columns,
    // "AdditionalSettings.txt", interface strings, language and product range, identity.
    void create(const StartupOptions& options, const SessionEnvironment& environment);
    // The first activation: remaining columns, archives, data-folder files, product list and
    // product tree.
    void activate();
    // The part of the first activation that one-article answers need: the remaining columns
    // (decoded as they are read) and the data-folder files; no archives, list or tree. activate()
    // begins with it; calling it again does nothing.
    void activateArticleData();
    // The first product-list row of a part number as the freshly built list holds it (sorted by
    // Type, nothing expanded), made on its own: the list need not be built. Needs
    // activateArticleData() (or activate()); nullopt when the list has no such row.
    std::optional<ProductNodeData> firstArticleRow(const QString& partNo) const;
    // What decides the rows of the list: range, languages, core-range region, outdated option.
    ProductListOptions productListOptions() const;

    // Overrides of the command-line tool (and tests) before activate().
    void setProductRange(ProductRange range);
    void setOutdatedProducts(bool on);
    // Replaces the data-folder files with other extensions (tests); activate() then reads no folder.
    void setExtensions(std::unique_ptr<ProductListExtensions> extensions);
    void setDataFolder(const QString& folder);

    // Switches the interface language: the entry's values (shop, codes, reading direction), its
    // document archives and the list's language options. The rows already built keep their texts
    // until retranslateProductList().
    void setLanguage(int index);
    // Re-translates the descriptions of the rows already built into the current language.
    void retranslateProductList();
    // Renames the nodes of the built tree into the current language.
    void retranslateProductTree();

    const Catalogue& catalogue() const { return m_catalogue; }
    ProductList& productList() { return m_productList; }
    const ProductList& productList() const { return m_productList; }
    const ProductListExtensions& extensions() const { return *m_extensions; }
    // The data-folder reader, unless other extensions replaced it.
    const DataFolderExtensions* dataFolderExtensions() const { return m_dataFolderExtensions; }
    const ProductTree& productTree() const { return m_productTree; }
    const LocalArchives& archives() const { return m_archives; }
    SettingsStore& settings() { return m_settings; }
    const SessionFolders& folders() const { return m_folders; }
    const AdditionalSettings& additionalSettings() const { return m_additional; }
    const StartupOptions& startupOptions() const { return m_options; }

    bool internalMode() const { return m_internalMode; }
    // A dealer's name in the build data makes a dealer edition.
    static bool dealerEdition();
    int languageIndex() const { return m_languageIndex; }
    ProductRange defaultProductRange() const { return m_defaultRange; }
    ProductRange productRange() const { return m_productRange; }
    bool outdatedProducts() const { return m_outdatedProducts; }
    int productLanguage() const { return m_productLanguage; }
    int nodeLanguage() const { return m_nodeLanguage; }
    ProductRange coreRangeRegion() const { return Catalogue::coreRangeRegion(m_languageIndex); }
    const LanguageValues& languageValues() const { return m_languageValues; }
    const DocumentArchives& documentArchives() const { return m_documentArchives; }
    // Chosen once at start by the start language; a later switch keeps it.
    const Campaign& campaign() const { return m_campaign; }
    ShopRoots shopRoots() const;
    QString globalWebRoot() const;
    QString clientIdentity() const { return m_clientIdentity; }
    QString languageAbbreviation() const { return m_environment.languageAbbreviation; }
    QString userName() const { return m_environment.userName; }
    QString computerName() const { return m_environment.computerName; }
    QString dataFolder() const { return m_additional.dataFolder; }
    QString titleSuffix() const { return m_additional.titleSuffix; }
    QByteArray archivePassword() const;
    // The key numbers of the data-file cipher for this user, domain and mode.
    CipherKeys cipherKeys() const;
    // The same for any user, domain and mode, without a session (the command-line tool).
    static CipherKeys cipherKeysFor(const SettingsStore& settings, const QString& userName,
                                    const QString& userDomain, bool internalMode);
    // The user's name for the key numbers: the USER variable, else the login name, else "Unknown".
    static QString loginName();
    // The product list's column captions as the window shows them: the interface texts of
    // columns 1 to 4 and the descriptions of the information files.
    QStringList productListCaptions() const;

    int languageCount() const;
    int linesPerLanguage() const;
    QString languageName(int index) const;
    // Interface string n of the current language; empty when no language is chosen.
    QString programString(int n) const;

    // The program version, "2026.12".
    static QString programVersion();

private:
    ProductRange storedProductRange() const;

    const ResourceSource& m_resources;
    SettingsStore& m_settings;
    SessionFolders m_folders;
    SessionEnvironment m_environment;
    StartupOptions m_options;
    AdditionalSettings m_additional;
    Catalogue m_catalogue;
    LocalArchives m_archives;
    DocumentArchives m_documentArchives;
    LanguageValues m_languageValues;
    Campaign m_campaign;
    ProductList m_productList;
    std::unique_ptr<ProductListExtensions> m_extensions;
    DataFolderExtensions* m_dataFolderExtensions = nullptr;
    ProductTree m_productTree;
    bool m_articleDataReady = false;
    mutable std::unique_ptr<ArticleIndex> m_articleIndex;

    bool m_internalMode = false;
    int m_languageIndex = -1;
    ProductRange m_defaultRange = ProductRange::EMEA;
    ProductRange m_productRange = ProductRange::World;
    bool m_outdatedProducts = false;
    int m_productLanguage = 6;
    int m_nodeLanguage = 4;
    QString m_clientIdentity;
};

// "Kestrix" + version without its last two characters + "[" + language abbreviation + "];" +
// installation GUID. The GUID is drawn and stored on first use.
QString clientIdentity(SettingsStore& settings, const QString& languageAbbreviation);

// The range coded in the settings store (2..10; 1 means NAM, 0 the language's default, any
// other value the world).
ProductRange productRangeFromSetting(int stored, ProductRange languageDefault);
int productRangeToSetting(ProductRange range);

} // namespace kx
