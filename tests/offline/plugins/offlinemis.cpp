// A stand-in for the maker's offline material information with fixed answers (see samplerules.h).

#include "integration/offlineplugins.h"
#include "samplerules.h"

#include <QObject>
#include <stdexcept>

namespace kx::sample {

// Plugin that refuses every Query until Activate(true) has been called, because m_active starts
// false.
class SampleOfflineMis : public QObject, public OfflineMisPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KX_OFFLINE_MIS_IID)
    Q_INTERFACES(kx::OfflineMisPlugin)

public:
    QString Query(const QString& requestXml) override
    {
        if (!m_active)
            return error(QStringLiteral("Component not activated"));
        const auto request = readElements(requestXml);
        // Every looked-up value is trimmed; a missing element gives an empty string.
        const auto value = [&request](const char* name) {
            const auto it = request.find(QLatin1String(name));
            return it == request.end() ? QString() : it->second.trimmed();
        };
        const QString part1 = value("Part1").toUpper();
        const QString part2 = value("Part2").toUpper();
        const QString requested = value("Requested");
        // CRASH is checked before the prefix test, so it throws even for an unknown code.
        if (part1.contains(QLatin1String("CRASH")))
            throw std::runtime_error("access violation inside the material information");
        QString article;
        // Requested is used only when Part1 is empty, and it is taken as it stands without
        // articleOf.
        if (knownPrefix(part1))
            article = articleOf(part1);
        else if (part1.isEmpty() && !requested.isEmpty())
            article = requested;
        else
            return error(QStringLiteral("Ordering code not known"));
        // Left-pads with zeros to 12 characters, so 8800101 becomes 000008800101; a longer article
        // is not cut.
        const QString padded = article.rightJustified(12, QLatin1Char('0'));
        return QStringLiteral(
                   "<Envelope><Response><Optimal>%1</Optimal><Variant>%1</Variant><Part1>%2</Part1>"
                   "<Part2>%3</Part2></Response></Envelope>")
            .arg(escaped(padded), escaped(part1), escaped(part2));
    }

    void Activate(bool enabled) override { m_active = enabled; }

private:
    // The error envelope carries Status ERROR and the message.
    static QString error(const QString& message)
    {
        return QStringLiteral(
                   "<Envelope><Response><Status>ERROR</Status><Message>%1</Message></Response></Envelope>")
            .arg(message);
    }

    bool m_active = false;
};

} // namespace kx::sample

#include "offlinemis.moc"
