#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <variant>
#include <vector>

namespace kx {

using GraphQlValue = std::variant<QString, int, bool, QStringList>;

// Builds the body of one GraphQL request. Variables keep the order in which they were first set;
// setting a name again replaces its value in place.
class GraphQlRequestBuilder
{
public:
    void setQuery(const QString& query) { m_query = query; }
    void setOperationName(const QString& name) { m_operationName = name; }
    void setVariable(const QString& name, const GraphQlValue& value);

    // Lines joined with CR LF after every line, the last included; UTF-8.
    QByteArray buildRequestBody() const;

private:
    QString m_query;
    QString m_operationName;
    std::vector<std::pair<QString, GraphQlValue>> m_variables;
};

// The text of one of the five query documents (PDH_DSH_QRY_ATTRSPEC, PDH_DSH_QRY_ATTR,
// PDH_DSH_QRY_TOPFEAT, PDH_DSH_QRY_UNIT, PDH_MAS_QRY_ARTPDF), line breaks as CR LF. Throws
// ServiceError for an unknown name.
QString loadQueryResource(const QString& name);

} // namespace kx
