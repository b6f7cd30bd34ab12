#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

// The XML parts list the circuit-drawing program Schemix reads. Schemix compares the text
// literally, so the writer reproduces its layout to the character: one element per line, no
// indentation, double-quoted values, and only the escaping each attribute is known to get.
//
// Both hand-overs use it: the parts list (all entries of a list) and the main window (the shown
// or selected articles, whose items also carry a "symbol" attribute and their own optional text).

// One "attrib" child of an item: <attrib name="N" value="V"/>, written as it stands.
struct SchemixAttrib
{
    QString name;
    QString value;
};

// One "item" element. The start tag is
//   <item quantity="Q" part-no="P" type="T" [symbol="S" ]OPTIONAL>
// where every fixed attribute is followed by one blank and OPTIONAL is appended as given
// (build it with schemixAttribute(), which puts one blank before each attribute).
struct SchemixItem
{
    QString quantity;
    QString partNo;
    // Double quotes become "&quot;" when written.
    QString typeCode;
    // Written (followed by a blank) only when present.
    std::optional<QString> symbol;
    QString optionalAttributes;
    QList<SchemixAttrib> attribs;
};

// " name=\"value\"": one optional attribute with its leading blank; the value as given.
QString schemixAttribute(const QString& name, const QString& value);
// A value with every double quote replaced by "&quot;" (type, id1 and id2 get this; nothing
// else is escaped).
QString schemixQuoted(const QString& value);

// The lines of the document: declaration, root start tag (creator "Kestrix", and the name
// attribute when listName is given), each item's start tag, attribs and end tag, root end tag.
QStringList schemixXmlLines(const std::optional<QString>& listName, const QList<SchemixItem>& items);

// The file's bytes: UTF-8 with byte-order mark, every line (the last included) ended by CR LF.
QByteArray schemixXmlBytes(const QStringList& lines);

} // namespace kx
