#pragma once

#include <QString>
#include <pugixml.hpp>

namespace kx::xml {

// Parses text as XML. No DTD is processed and no entity but the five predefined ones and
// character references is expanded, so an entity bomb stays a short unexpanded text.
bool load(pugi::xml_document& document, const QString& text, bool keepDeclaration = false);

// All text below a node, as a DOM's text property gives it.
QString text(const pugi::xml_node& node);
// The text of the first node the XPath selects; empty when none does.
QString selectText(const pugi::xml_node& context, const char* xpath);

// Sets the element at an absolute path ("/A/B/C") to value, creating missing elements as last
// children; an empty value removes the element instead (nothing happens when it is missing).
// Throws ServiceError "Invalid node path" for a path that is not absolute.
void setOrRemoveNode(pugi::xml_document& document, const QString& path, const QString& value);

// The document as text: compact, or indented without declaration.
QString serialize(const pugi::xml_document& document);
QString serializeIndented(const pugi::xml_document& document);

} // namespace kx::xml
