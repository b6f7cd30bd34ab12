// A stand-in for the maker's offline configurator with fixed answers (see samplerules.h).

#include "integration/offlineplugins.h"
#include "samplerules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <optional>
#include <stdexcept>

namespace kx::sample {

// Plugin that both calls answer through the same path: readElements parses the flat call document,
// specialAnswer gets first look at the first ordering code, and anything else becomes an items
// document from sample::itemsXml wrapped in the JSON envelope built by answer.
class SampleOfflineConfigurator : public QObject, public OfflineConfiguratorPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KX_OFFLINE_CONFIGURATOR_IID)
    Q_INTERFACES(kx::OfflineConfiguratorPlugin)

public:
    QString Configure(const QString& callXml, const QString& itemsXml) override
    {
        Q_UNUSED(itemsXml)
        const auto call = readElements(callXml);
        // Codes are trimmed and upper-cased before any matching, so " qx-1 " becomes "QX-1" and a
        // lower-case "cancel" still triggers the special answer.
        QString code1 = value(call, "ORDERCODE_01").trimmed().toUpper();
        QString code2 = value(call, "ORDERCODE_02").trimmed().toUpper();
        // The special words are checked before the empty-code default, so they win over every
        // other rule.
        if (const auto special = specialAnswer(code1))
            return *special;
        // An empty first code falls back to a fixed pair and also replaces any second code given,
        // so Configure always answers with an items document.
        if (code1.isEmpty()) {
            code1 = QStringLiteral("QX-32-100-A");
            code2 = QStringLiteral("QY-1");
        }
        // Status 0 with no message; articleOf picks the article from the prefix, so "QX-32-100-A"
        // gives 8800101.
        return answer(0, {}, sample::itemsXml(articleOf(code1), code1, code2));
    }

    QString CheckConfiguration(const QString& callXml, const QString& itemsXml, bool option1, bool option2,
                               bool option3, qint32 reserved) override
    {
        Q_UNUSED(itemsXml)
        Q_UNUSED(reserved)
        const auto call = readElements(callXml);
        // Only trimmed here: the upper-casing happens below, so a lower-case code comes back
        // corrected in upper case with status 0.
        const QString code1 = value(call, "ORDERCODE_01").trimmed();
        const QString code2 = value(call, "ORDERCODE_02").trimmed();
        if (const auto special = specialAnswer(code1.toUpper()))
            return *special;
        // Status 3 with a message and no items; answer turns the empty items text into JSON null.
        if (code1.isEmpty())
            return answer(3, QStringLiteral("No ordering code"), QString());
        QString corrected1 = code1.toUpper();
        const QString corrected2 = code2.toUpper();
        // Consistency has to be judged before the replacement, or every code would pass: "QX-?-1"
        // gives status 3 but still returns items for the corrected "QX-0-1".
        const bool consistent = !corrected1.contains(QLatin1Char('?'));
        corrected1.replace(QLatin1Char('?'), QLatin1Char('0'));
        QString items = sample::itemsXml(articleOf(corrected1), corrected1, corrected2);
        // The options asked for travel with the configuration, so that callers can be checked.
        if (option1 || option2 || option3)
            items.replace(QLatin1String("<Items>"), QStringLiteral("<Items options=\"%1%2%3\">")
                                                        .arg(int(option1))
                                                        .arg(int(option2))
                                                        .arg(int(option3)));
        return answer(consistent ? 0 : 3, QString(), items);
    }

private:
    // A missing element yields a null QString, which the callers' trimmed and isEmpty treat as
    // empty.
    static QString value(const std::map<QString, QString>& values, const char* name)
    {
        const auto it = values.find(QLatin1String(name));
        return it == values.end() ? QString() : it->second;
    }

    // Builds one compact JSON object with four keys; empty items text becomes null rather than "",
    // and errors defaults to an empty array.
    static QString answer(int status, const QString& message, const QString& itemsXml,
                          const QStringList& errors = {})
    {
        QJsonObject object{
            {QStringLiteral("status"), status},
            {QStringLiteral("message"), message},
            {QStringLiteral("itemsXml"), itemsXml.isEmpty() ? QJsonValue() : QJsonValue(itemsXml)},
            {QStringLiteral("errors"), QJsonArray::fromStringList(errors)}};
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }

    // Matching is by substring and in this order, so "QX-FAIL-1" fails and a code holding both
    // CANCEL and FAIL is cancelled; CRASH throws std::runtime_error out of the plugin call, and
    // GARBAGE returns text that is not JSON.
    static std::optional<QString> specialAnswer(const QString& code)
    {
        if (code.contains(QLatin1String("CANCEL")))
            return answer(1, QString(), QString());
        if (code.contains(QLatin1String("FAIL")))
            return answer(
                2, QStringLiteral("Knowledge base not available"), QString(),
                {QStringLiteral("E1 knowledge base missing"), QStringLiteral("E2 licence expired")});
        if (code.contains(QLatin1String("CRASH")))
            throw std::runtime_error("access violation inside the configurator");
        if (code.contains(QLatin1String("GARBAGE")))
            return QStringLiteral("<html>Configurator busy</html>");
        if (code.contains(QLatin1String("STATUS7")))
            return answer(7, QString(), QString());
        return std::nullopt;
    }
};

} // namespace kx::sample

#include "offlineconfigurator.moc"
