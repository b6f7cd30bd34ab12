#pragma once

#include <QString>

namespace kx {

// The call document of the offline configurator. Its template is the embedded resource
// CPPOFFLINECALLXMLTEMPLATE, or the call of the previous configuration, so that what the
// configurator added to a call is handed back to it next time.
class OfflineCallXmlBuilder
{
public:
    // templateXml: empty for the embedded template.
    explicit OfflineCallXmlBuilder(const QString& templateXml = {});

    QString country;
    QString languageGui;
    QString headMatNo;
    QString orderCode1;
    QString orderCode2;
    QString knowledgeBase;
    QString view;

    // Fills the template; empty values remove their element, values for a removed element append
    // it again at the end of its parent. Throws ServiceError ("Invalid call XML", "Invalid call
    // XML, cannot update").
    QString buildCallXml() const;

    static QString resourceTemplate();

private:
    QString m_template;
};

// The first code part as the configurator expects it: one valve-terminal type code is known to
// the configurator under another code.
QString configuratorOrderCode(const QString& orderCode1);

// A first code part without the gaps a code template leaves ("...-", "...", three blanks), which
// the offline configurator does not accept.
QString withoutCodeGaps(QString orderCode1);

// The next offline call: built on the previous call (empty: the embedded template) with the head
// material, the two code parts and country and language from the shop country path of the
// current language ("ae/en" gives ae and en); indented without declaration.
QString buildOfflineCallXml(const QString& previousCallXml, const QString& headMatNo,
                            const QString& orderCode2, const QString& orderCode1,
                            const QString& shopCountryPath);

} // namespace kx
