/*
 * Helpers over pugixml. Text is converted to UTF-8 for parsing and back to QString for reading,
 * elements are set or removed by absolute path, and documents are written out as compact or
 * indented text.
 */
#include "services/xmlutil.h"

#include "services/serviceerrors.h"

#include <QStringList>
#include <sstream>

namespace kx::xml {

bool load(pugi::xml_document& document, const QString& text, bool keepDeclaration)
{
    // The buffer is declared as UTF-8, so pugixml does no encoding detection. parse_declaration
    // keeps the <?xml ...?> node, which is dropped otherwise.
    const QByteArray utf8 = text.toUtf8();
    unsigned options = pugi::parse_default;
    if (keepDeclaration)
        options |= pugi::parse_declaration;
    return document.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()), options,
                                pugi::encoding_utf8);
}

QString text(const pugi::xml_node& node)
{
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return QString::fromUtf8(node.value());
    // Comments, processing instructions and other node types have no text here; a null node also
    // ends here with an empty result.
    if (node.type() != pugi::node_element && node.type() != pugi::node_document)
        return {};
    // Walked without recursion: a hostile answer may nest elements very deeply.
    QByteArray out;
    // Walks depth-first in document order: it descends into an element's first child, and
    // otherwise climbs until an ancestor below node has a next sibling. Example: <a>x<b>y</b>z</a>
    // gives "xyz".
    pugi::xml_node current = node.first_child();
    while (current) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata)
            out += current.value();
        if (current.type() == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && current != node && !current.next_sibling())
            current = current.parent();
        if (!current || current == node)
            break;
        current = current.next_sibling();
    }
    return QString::fromUtf8(out);
}

QString selectText(const pugi::xml_node& context, const char* xpath)
{
    const pugi::xpath_node found = context.select_node(xpath);
    // An XPath that selects an attribute yields that attribute's value. Otherwise the result is
    // the node's text, which is empty for the null node of a selection that found nothing.
    if (found.attribute())
        return QString::fromUtf8(found.attribute().value());
    return text(found.node());
}

void setOrRemoveNode(pugi::xml_document& document, const QString& path, const QString& value)
{
    if (!path.startsWith(QLatin1Char('/')) || path.size() <= 1)
        throw ServiceError(QStringLiteral("Invalid node path"));
    // Example: "/A/B" gives the segments A and B, walked down from the document node.
    const QStringList segments = path.mid(1).split(QLatin1Char('/'));
    pugi::xml_node node = document;
    for (const QString& segment : segments) {
        const QByteArray name = segment.toUtf8();
        pugi::xml_node child = node.child(name.constData());
        if (!child) {
            // Removing an element that is not there does nothing, and no elements are created on
            // the way.
            if (value.isEmpty())
                return;
            child = node.append_child(name.constData());
        }
        node = child;
    }
    // An empty value detaches the element found at the end of the path, together with everything
    // below it.
    if (value.isEmpty()) {
        node.parent().remove_child(node);
        return;
    }
    // All previous content of the element, child elements included, is replaced by a single text
    // node.
    while (node.first_child())
        node.remove_child(node.first_child());
    node.append_child(pugi::node_pcdata).set_value(value.toUtf8().constData());
}

QString serialize(const pugi::xml_document& document)
{
    std::ostringstream stream;
    // format_raw writes no indentation or line breaks, and format_no_declaration stops pugixml
    // from adding a declaration.
    document.save(stream, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(stream.str());
}

QString serializeIndented(const pugi::xml_document& document)
{
    std::ostringstream stream;
    pugi::xml_document copy;
    // The declaration, if the text had one, is not part of the indented form.
    for (const pugi::xml_node& child : document.children()) {
        if (child.type() != pugi::node_declaration)
            copy.append_copy(child);
    }
    copy.save(stream, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(stream.str());
}

} // namespace kx::xml
