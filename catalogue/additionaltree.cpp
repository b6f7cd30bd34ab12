/*
 * Builds a distributor's extra product tree from the [TreeNodes] section of an ini-style file.
 * Each line is an outline such as "1.2" with a name, and its parent is derived from the outline
 * and the order of the lines. The node's part numbers come from the section named after its
 * outline. read locates and loads the file and adds the expiry check; fromIni does all the parsing
 * and can be fed decoded contents directly.
 */
#include "catalogue/additionaltree.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <vector>

namespace kx {

namespace {
constexpr int kMaxDepth = 6;

// The numbers of a dotted outline ("1.2.3"); empty when it is not one.
QList<int> outlineParts(const QString& outline)
{
    QList<int> parts;
    const QStringList texts = outline.split(u'.');
    // Outlines deeper than kMaxDepth count as unreadable, just like non-numeric parts. "1.x" and
    // an empty outline both give an empty list.
    if (texts.size() > kMaxDepth) {
        return {};
    }
    for (const QString& text : texts) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok) {
            return {};
        }
        parts << value;
    }
    return parts;
}
} // namespace

std::optional<AdditionalTree> AdditionalTree::fromIni(const IniFile& ini)
{
    // The node lines are kept in file order; takeFirst below removes the root line from this copy.
    QStringList lines = ini.sectionLines(QStringLiteral("TreeNodes"));
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    AdditionalTree tree;
    tree.colour = dataFileColour(ini, QStringLiteral("Color"), tree.colour);
    // The first line names the root as a whole, "=" included.
    tree.rootName = lines.takeFirst().trimmed();
    // Caps the node lines at 499, so the last id is 8499. Any further lines are ignored.
    const int lineCount = qMin(int(lines.size()), LastNodeId - RootId);

    std::vector<QList<int>> parts(static_cast<size_t>(lineCount));
    std::vector<QString> names(static_cast<size_t>(lineCount));
    std::vector<QString> outlines(static_cast<size_t>(lineCount));
    for (int i = 0; i < lineCount; ++i) {
        const QString& line = lines.at(i);
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" keeps an empty outline, so outlineParts fails for it and it becomes
        // an ERROR node below.
        if (equals < 0) {
            continue;
        }
        outlines[size_t(i)] = line.left(equals).trimmed();
        names[size_t(i)] = line.mid(equals + 1).trimmed();
        parts[size_t(i)] = outlineParts(outlines[size_t(i)]);
    }

    // Remembered component and parent line per depth: a line hangs under the line where the
    // component before its last one last changed.
    std::array<int, kMaxDepth + 1> component{};
    std::array<int, kMaxDepth + 1> parentLine{};
    for (int index = 0; index < lineCount; ++index) {
        const int i = index + 1;
        const QList<int>& own = parts[size_t(index)];
        Node node;
        // Unreadable lines still take a place in nodes, with id 0, so the ids of later lines still
        // equal 8000 plus their line number.
        if (own.isEmpty()) {
            node.name = QStringLiteral("ERROR");
            tree.nodes << node;
            continue;
        }
        const int depth = int(own.size());
        node.id = RootId + i;
        node.name = names[size_t(index)];
        node.outline = outlines[size_t(index)];
        node.parentId = RootId;
        // The parent is found by order, not by looking up the outline. Trace: "1" gets 8001 under
        // the root. "1.1" has v=1, which differs from the stored 0, so parentLine becomes 1 and
        // the parent is 8001. "1.2" has the same v and also gets parent 8001. "2" gets 8004 under
        // the root. "2.1" has v=2, so its parent is 8004. A parent must therefore stand directly
        // before its first child.
        if (depth >= 2) {
            const int v = own.at(depth - 2);
            if (v != component[size_t(depth)]) {
                component[size_t(depth)] = v;
                parentLine[size_t(depth)] = i - 1;
            }
            node.parentId = RootId + parentLine[size_t(depth)];
        }
        // Only the next line is checked: a node has children when the line right after it is
        // deeper.
        node.hasChildren = index + 1 < lineCount && parts[size_t(index + 1)].size() > own.size();
        // Members are the lines of the section named by the outline, such as [1.2]. They are
        // trimmed, and blank lines are skipped.
        const QStringList members = ini.sectionLines(node.outline);
        for (const QString& member : members) {
            const QString partNo = member.trimmed();
            if (!partNo.isEmpty()) {
                node.partNumbers << partNo;
            }
        }
        tree.nodes << node;
    }
    return tree;
}

std::optional<AdditionalTree> AdditionalTree::read(const QString& folder, const QDate& today)
{
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    const QString name = QStringLiteral("AdditionalTreeNodes.txt");
    const QString path = QDir(folder).filePath(name);
    // Only the fixed file name is looked up; a missing file and a failed load both give nullopt.
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    bool ok = false;
    const IniFile ini = IniFile::load(path, &ok);
    if (!ok) {
        return std::nullopt;
    }
    std::optional<AdditionalTree> tree = fromIni(ini);
    if (tree) {
        // The expiry is checked only once a tree was built, so a file with no [TreeNodes] lines
        // gives no notice.
        tree->expiry = checkExpiry(ini, folder, name, today);
    }
    return tree;
}

} // namespace kx
