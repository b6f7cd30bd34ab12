#pragma once

#include <array>
#include <string>
#include <vector>

// The sample catalogue as the generator holds it before writing: articles with all their column
// values, the series they belong to, the product tree and the lookup lists.

namespace kx::catgen {

inline constexpr int kArticleCount = 35493;
inline constexpr int kDesignationCount = 719;
inline constexpr int kTreeNodeCount = 1612;
inline constexpr int kAccessoryGroupCount = 27;
inline constexpr int kRegionCount = 8;
inline constexpr int kOutdatedCount = 19750;
inline constexpr int kXLengthCount = 557;
inline constexpr int kRelatedDatasheetCount = 8471;
inline constexpr int kAppquayCount = 31;
inline constexpr int kIdCodeToolCount = 291;
inline constexpr int kTwoLineIdCodeCount = 174;
inline constexpr int kIdCodePrefixCount = 102;
inline constexpr int kPriceUserCount = 1244;

// Region codes in the order of the resource names.
inline constexpr std::array<const char*, kRegionCount> kRegions = {"DACH", "EMEA", "GCN", "IN",
                                                                   "NAM",  "NAS",  "SAM", "SEA"};
// The designation id that BNN_ID lacks; a few articles carry it, as stale data does.
inline constexpr int kUnknownDesignation = kDesignationCount;

enum class SeriesMode
{
    Ordinary,
    Configurable,
    Length
};

// How a length-variable type code marks where the length goes.
enum class LengthForm
{
    None,
    FourBlanks,
    DashBlankDash,
    Ellipsis,
    TrailingDash
};

struct Article
{
    std::string partNo;
    std::string typeCode;
    std::string kind; // BTN_: "", "F", "X", "HGO", ...
    std::string packingUnit;
    std::string picture;
    std::string symbol;
    std::string sizeLabel; // the size the tree groups by, e.g. the bore "32"
    int series = -1;
    int designation = 0;
    int sortKey = 0;
    int leaf = 0;           // index of the series' leaf it belongs to
    std::vector<int> nodes; // TREENODE1..5: ids of leaf nodes
    std::vector<int> links; // accessory link ids, ascending
};

// Series that exist because of the build's fixed data.
enum class BuildRole
{
    None,
    DefaultArticle, // holds the default article
    TwoLineIdCode,  // holds the extra two-line identification-code articles
    IdCodePrefix,   // configurable series whose codes begin with an extra identification-code prefix
};

struct Series
{
    std::string code;
    BuildRole role = BuildRole::None;
    int noun = 0;
    int qualifier = 0;
    int material = 0;
    SeriesMode mode = SeriesMode::Ordinary;
    LengthForm lengthForm = LengthForm::None;
    std::vector<int> articles; // indices into Catalogue::articles, in type order
    std::vector<int> leafIds;  // tree-node ids of the series' leaves
    int nodeId = 0;
};

struct TreeNode
{
    int id = 0;
    int parent = 0;
    bool hasChildren = false;
    std::string shopId;
    std::string pictureArticle;
    std::array<std::string, 26> names; // by node language 1..26
};

struct AccessoryLink
{
    int group = 0; // 0-based index into kAccessoryGroups
    std::vector<std::string> partNos;
};

struct XLength
{
    std::string partNo;
    std::string minValue;
    std::string maxValue;
    std::string unit;
};

struct OutdatedArticle
{
    std::string partNo;
    std::string typeCode;
    std::string description; // English
};

struct Catalogue
{
    std::vector<Article> articles; // in PARTNO_ order: article row r is articles[r - 1]
    std::vector<Series> series;    // in tree order
    std::vector<TreeNode> nodes;   // line n holds node id n + 1
    std::vector<AccessoryLink> links;
    std::array<std::vector<std::string>, kRegionCount> regionalArticles;
    std::array<std::vector<std::string>, kRegionCount> coreRange;
    std::vector<XLength> xLengths;
    std::vector<OutdatedArticle> outdated;
    std::vector<std::string> relatedDatasheets;
    std::vector<std::string> appquay;
    std::vector<std::string> idCodeTool;
    std::vector<std::string> twoLineIdCode;
    std::vector<std::string> idCodePrefixes;
    std::vector<std::string> priceUsers;

    // Index into articles, or -1.
    int find(const std::string& partNo) const;
};

struct AccessoryGroup
{
    const char* id;
    int term;
};
extern const std::array<AccessoryGroup, kAccessoryGroupCount> kAccessoryGroups;

// Builds the whole catalogue from the fixed seed. Throws std::runtime_error when an internal
// consistency rule cannot be met (a bug in the generator, never a property of the input).
Catalogue buildCatalogue();

} // namespace kx::catgen
