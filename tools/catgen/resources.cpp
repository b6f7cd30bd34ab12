/*
 * Turns a built catalogue into the text resource files a reader of the catalogue loads, with one
 * file per call to writeResource and each line ended by CR LF. writeCatalogueResources builds each
 * file's lines from the catalogue's articles, tree nodes, accessory links, regional lists and side
 * tables, then hands them over one file at a time. Per-article files are built by column in the
 * order of cat.articles, so row i of every such file describes the same article. Any problem
 * throws std::runtime_error, and files written before it stay on disk.
 */
#include "tools/catgen/resources.h"

#include "tools/catgen/vocabulary.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace kx::catgen {

namespace {

using Lines = std::vector<std::string>;

std::string fourDigits(int value)
{
    // Zero-padded to four places, e.g. 42 gives "0042"; wider values print all their digits if
    // they fit the buffer.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

std::string joined(const std::vector<int>& values, char separator)
{
    // E.g. {3, 17} with ',' gives "3,17"; an empty list gives an empty string.
    std::string result;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            result += separator;
        }
        result += std::to_string(values[i]);
    }
    return result;
}

// A per-article column: the header, then one value per article in PARTNO_ order.
Lines column(const Catalogue& cat, const char* header,
             const std::function<std::string(const Article&)>& value)
{
    Lines lines;
    lines.reserve(cat.articles.size() + 1);
    // A null header means the file starts directly with the first article's value, as the TREENODE
    // files do.
    if (header != nullptr) {
        lines.emplace_back(header);
    }
    for (const Article& a : cat.articles) {
        lines.push_back(value(a));
    }
    return lines;
}

Lines withHeader(const char* header, const std::vector<std::string>& values)
{
    Lines lines{header};
    lines.insert(lines.end(), values.begin(), values.end());
    return lines;
}

} // namespace

void writeResource(const QString& dir, const QString& name, Encoding encoding, const Lines& lines)
{
    QByteArray bytes;
    // Three bytes for the largest byte-order mark plus two per line for CR LF; UTF-16 doubles
    // this. It only sizes the reservation, so a multibyte UTF-8 character making the real count
    // differ is harmless.
    std::size_t size = 3;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    bytes.reserve(qsizetype(encoding == Encoding::Utf16LeWithMark ? size * 2 : size));
    if (encoding == Encoding::Utf8WithMark) {
        bytes.append("\xEF\xBB\xBF");
    } else if (encoding == Encoding::Utf16LeWithMark) {
        bytes.append("\xFF\xFE");
    }
    for (const std::string& line : lines) {
        // Every line gets its own CR LF, so an embedded break would add a row and shift all later
        // rows against the other files.
        if (line.find_first_of("\r\n") != std::string::npos) {
            throw std::runtime_error(name.toStdString() + ": a value contains a line break");
        }
        switch (encoding) {
        case Encoding::Ascii:
            // ASCII lines are only checked here and then written by the UTF-8 branch, since ASCII
            // bytes are the same in both.
            for (unsigned char c : line) {
                if (c >= 0x80) {
                    throw std::runtime_error(name.toStdString() + ": non-ASCII text in an ASCII resource");
                }
            }
            [[fallthrough]];
        case Encoding::Utf8WithMark:
            bytes.append(line.data(), qsizetype(line.size()));
            bytes.append("\r\n");
            break;
        case Encoding::Utf16LeWithMark: {
            // Going through QString yields UTF-16 code units, including surrogate pairs, each
            // written low byte first, e.g. 'A' becomes 41 00.
            const QString text =
                QString::fromUtf8(line.data(), qsizetype(line.size())) + QStringLiteral("\r\n");
            for (QChar c : text) {
                bytes.append(char(c.unicode() & 0xFF));
                bytes.append(char(c.unicode() >> 8));
            }
            break;
        }
        }
    }
    QFile file(QDir(dir).filePath(name + QStringLiteral(".txt")));
    // Truncate replaces an older file of the same name; a short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

void writeCatalogueResources(const Catalogue& cat, const QString& dir)
{
    const auto utf8 = [&dir](const char* name, const Lines& lines) {
        writeResource(dir, QString::fromLatin1(name), Encoding::Utf8WithMark, lines);
    };
    const auto ascii = [&dir](const char* name, const Lines& lines) {
        writeResource(dir, QString::fromLatin1(name), Encoding::Ascii, lines);
    };

    // These headers are the first line of each file; without the header, every value row would
    // move up one against PARTNO_.
    utf8("PARTNO_", column(cat, "partnoAsString", [](const Article& a) { return a.partNo; }));
    utf8("TYPE_", column(cat, "type", [](const Article& a) { return a.typeCode; }));
    utf8("PACKINGUNIT_", column(cat, "packingUnit;packSize", [](const Article& a) { return a.packingUnit; }));
    utf8("SORTTYPE_",
         column(cat, "sortTypeNumber", [](const Article& a) { return std::to_string(a.sortKey); }));
    utf8("BTN_", column(cat, "btnKX", [](const Article& a) { return a.kind; }));
    utf8("PIC_", column(cat, "pictureFileNameKX", [](const Article& a) { return a.picture; }));
    utf8("SYM_", column(cat, "symbolFileNameKX", [](const Article& a) { return a.symbol; }));
    utf8("XYNO_", column(cat, "bnn_id", [](const Article& a) { return fourDigits(a.designation); }));
    utf8("ACCDATAARTICLEIDTOLINK",
         column(cat, "linkIdKXList", [](const Article& a) { return joined(a.links, ','); }));
    // Five files with no header; file k+1 holds each article's k-th tree node id, or an empty line
    // when the article has fewer nodes.
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string name = "TREENODE" + std::to_string(k + 1);
        utf8(name.c_str(), column(cat, nullptr, [k](const Article& a) {
                 return k < a.nodes.size() ? std::to_string(a.nodes[k]) : std::string();
             }));
    }

    Lines ids;
    Lines descriptions;
    for (int j = 0; j < kDesignationCount; ++j) {
        ids.push_back(fourDigits(j));
    }
    // PRODUCTSTRINGS is language-major: the text of designation j in language l is at row (l - 1)
    // * kDesignationCount + j, with no header.
    for (int language = 1; language <= kProductLanguages; ++language) {
        for (int j = 0; j < kDesignationCount; ++j) {
            descriptions.push_back(designationText(j, language));
        }
    }
    utf8("BNN_ID", ids);
    utf8("PRODUCTSTRINGS", descriptions);

    Lines tree;
    Lines shopIds;
    Lines pictures;
    Lines names;
    for (const TreeNode& node : cat.nodes) {
        // E.g. node 12 under 3 with children gives "12;3;X", and without children "12;3;".
        tree.push_back(std::to_string(node.id) + ";" + std::to_string(node.parent) + ";" +
                       (node.hasChildren ? "X" : ""));
        shopIds.push_back(node.shopId);
        pictures.push_back(node.pictureArticle);
        // A node's names follow one another, and nodes keep the order of the other node files.
        names.insert(names.end(), node.names.begin(), node.names.end());
    }
    utf8("TREENODES_", tree);
    utf8("FOXNODEID", shopIds);
    utf8("NODEPIC", pictures);
    utf8("NODENAMES", names);

    Lines links{"linkGroupId,articleIdAccListSorted"};
    for (const AccessoryLink& link : cat.links) {
        // The link's group is an index into kAccessoryGroups; the line reads
        // "groupId,partNo,partNo,...".
        std::string line = kAccessoryGroups[std::size_t(link.group)].id;
        for (const std::string& partNo : link.partNos) {
            line += "," + partNo;
        }
        links.push_back(line);
    }
    utf8("ACCDATALINKTOACCARTICLEIDLISTKX", links);
    Lines groups{"linkGroupIdKX"};
    Lines groupNames{"txt"};
    for (const AccessoryGroup& group : kAccessoryGroups) {
        groups.emplace_back(group.id);
        // kNodeLanguages texts per group, group by group, so ACCTXT after its header has
        // kNodeLanguages lines for each line of ACCGROUPID.
        for (int b = 1; b <= kNodeLanguages; ++b) {
            groupNames.emplace_back(term(group.term, productLanguageOfNodeLanguage(b)));
        }
    }
    utf8("ACCGROUPID", groups);
    utf8("ACCTXT", groupNames);

    // Two files per region, named after the region, holding the catalogue's lines for it
    // unchanged.
    for (int r = 0; r < kRegionCount; ++r) {
        utf8(("ARTICLES_" + std::string(kRegions[std::size_t(r)])).c_str(),
             cat.regionalArticles[std::size_t(r)]);
        utf8(("LFP_" + std::string(kRegions[std::size_t(r)])).c_str(), cat.coreRange[std::size_t(r)]);
    }

    Lines outdated;
    outdated.reserve(cat.outdated.size());
    for (const OutdatedArticle& o : cat.outdated) {
        outdated.push_back(o.partNo + ";" + o.typeCode + ";" + o.description);
    }
    // The only UTF-16 resource; it has no header, and each line is "partNo;typeCode;description".
    writeResource(dir, QStringLiteral("OUTDATEDPRODUCTS"), Encoding::Utf16LeWithMark, outdated);

    utf8("RELDATASHEET", cat.relatedDatasheets);
    // These go through the ASCII check, so any non-ASCII byte in their lines stops the whole
    // write.
    ascii("PARTNO_APPQUAY", cat.appquay);
    utf8("PARTNOIDCODETOOL", cat.idCodeTool);
    ascii("ZWEIZEILIGERIDCODE", cat.twoLineIdCode);
    ascii("LBSTARTIDCODE", cat.idCodePrefixes);
    utf8("PRICEUSERS", cat.priceUsers);

    Lines partNos;
    Lines minimums;
    Lines maximums;
    Lines units;
    // Four parallel files, each with its own header, where row i of each comes from the same
    // XLength.
    for (const XLength& x : cat.xLengths) {
        partNos.push_back(x.partNo);
        minimums.push_back(x.minValue);
        maximums.push_back(x.maxValue);
        units.push_back(x.unit);
    }
    utf8("X_PARTNO", withHeader("partnoAsString", partNos));
    utf8("VALMIN", withHeader("valueMinWConvertedString", minimums));
    utf8("VALMAX", withHeader("valueMaxWConvertedString", maximums));
    utf8("UNITID", withHeader("unitIdConverted", units));
}

} // namespace kx::catgen
