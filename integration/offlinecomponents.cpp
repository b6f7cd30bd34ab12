/*
 * Wraps the two offline plug-in components, the configurator and the material information, behind
 * calls that throw ServiceError or CppOfflineError instead of returning failure. Each init method
 * loads its plug-in, casts the root object to the expected interface and keeps the pointer. The
 * run, check and query methods require that pointer and route every component call through
 * callComponent, which masks floating-point exceptions and turns any exception into a
 * ServiceError. Configurator answers are JSON read by parseOfflineAnswer, and their status selects
 * the result. releaseOfflineComponents, also run by the destructor, clears both pointers before
 * unloading.
 */
#include "integration/offlinecomponents.h"

#include "integration/offlineplugins.h"
#include "services/json.h"

#include <QJsonDocument>
#include <cfenv>
#include <functional>

namespace kx {

namespace {
constexpr qsizetype kQuotedAnswerChars = 10000;

// The components come from a runtime that expects floating-point exceptions masked; the
// program's own settings come back after each call, also when the call throws.
class MaskedFloatingPoint
{
public:
    // feholdexcept saves the current environment, clears the flags and switches to non-stop mode.
    // The destructor puts the saved environment back.
    MaskedFloatingPoint() { std::feholdexcept(&m_saved); }
    ~MaskedFloatingPoint() { std::fesetenv(&m_saved); }
    MaskedFloatingPoint(const MaskedFloatingPoint&) = delete;
    MaskedFloatingPoint& operator=(const MaskedFloatingPoint&) = delete;

private:
    std::fenv_t m_saved;
};

// A component that throws is reported like a failed call, never taken for an answer.
template <class Call> auto callComponent(const QString& what, Call call)
{
    try {
        // The mask lives inside the try, so its destructor restores the settings before a catch
        // handler throws.
        MaskedFloatingPoint mask;
        return call();
    } catch (const std::exception& e) {
        // Any exception, standard or not, leaves as a ServiceError naming the component, so
        // callers handle one exception type.
        throw ServiceError(what + QLatin1String(" failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        throw ServiceError(what + QLatin1String(" failed with an unknown error"));
    }
}
} // namespace

OfflineAnswer parseOfflineAnswer(const QString& answer)
{
    try {
        const QJsonObject root = parseJsonObject(answer.toUtf8());
        const QJsonValue message = jsonMember(root, QStringLiteral("message"));
        const QJsonValue items = jsonMember(root, QStringLiteral("itemsXml"));
        const QJsonArray errors = jsonArrayMember(root, QStringLiteral("errors"));
        // itemsXml may be null, which toString turns into an empty text; message must be a string.
        if (!message.isString() || !(items.isString() || items.isNull()))
            throw JsonReadError(QStringLiteral("wrong member type"));
        OfflineAnswer result;
        result.status = jsonIntMember(root, QStringLiteral("status"));
        result.messageText = message.toString();
        result.itemsXml = items.toString();
        // Each error is appended on its own CRLF-terminated line after an "Errors:" heading, so
        // messageText holds the component's message followed by its error list.
        if (!errors.isEmpty()) {
            result.messageText += QLatin1String("\r\nErrors: ");
            for (const QJsonValue& error : errors) {
                if (!error.isString())
                    throw JsonReadError(QStringLiteral("wrong error type"));
                result.messageText += error.toString() + QLatin1String("\r\n");
            }
        }
        return result;
    } catch (const JsonReadError&) {
        throw CppOfflineError(QLatin1String("Error processing configuration result: ") +
                              quotedAnswer(answer.toUtf8(), kQuotedAnswerChars));
    }
}

OfflineComponents::OfflineComponents(const QString& programFolder)
    : m_configurator(programFolder, QLatin1String(kConfiguratorFolder), QLatin1String(kConfiguratorLibrary)),
      m_mis(programFolder, QLatin1String(kMisFolder), QLatin1String(kMisLibrary))
{}

OfflineComponents::~OfflineComponents()
{
    releaseOfflineComponents();
}

void OfflineComponents::initOfflineConfigurator()
{
    // Cleared first, so that a failed load leaves configurator() throwing instead of using an
    // object from an earlier load.
    m_configuratorObject = nullptr;
    QObject* root = nullptr;
    {
        MaskedFloatingPoint mask;
        root = m_configurator.load();
    }
    // qobject_cast gives null both for a missing root and for a library whose root is not the
    // configurator interface. Either way the library is released before throwing.
    m_configuratorObject = qobject_cast<OfflineConfiguratorPlugin*>(root);
    if (!m_configuratorObject) {
        m_configurator.release();
        throw ServiceError(QStringLiteral("CppOffline not initialized"));
    }
}

void OfflineComponents::initOfflineMis()
{
    m_misObject = nullptr;
    m_misObject = qobject_cast<OfflineMisPlugin*>(m_mis.load());
    if (!m_misObject) {
        m_mis.release();
        throw ServiceError(QStringLiteral("MisOffline not initialized"));
    }
    OfflineMisPlugin* mis = m_misObject;
    // Activation runs through callComponent, so it gets the masked floating-point environment and
    // the same error wrapping. The lambda returns 0 only because callComponent returns the call's
    // value.
    callComponent(QStringLiteral("The offline material information"), [mis] {
        mis->Activate(true);
        return 0;
    });
}

OfflineConfiguratorPlugin& OfflineComponents::configurator()
{
    if (!m_configuratorObject)
        throw ServiceError(QStringLiteral("CppOffline not initialized"));
    return *m_configuratorObject;
}

bool OfflineComponents::runOfflineConfigurator(const QString& callXml, QString& itemsXml)
{
    OfflineConfiguratorPlugin& component = configurator();
    const QString answer = callComponent(QStringLiteral("The offline configurator"),
                                         [&] { return component.Configure(callXml, itemsXml); });
    const OfflineAnswer read = parseOfflineAnswer(answer);
    // Status 0 replaces itemsXml with the answer's items. Status 1 means the user left without a
    // result, and itemsXml is not overwritten from the answer. Any other status throws.
    switch (read.status) {
    case 0:
        itemsXml = read.itemsXml;
        return true;
    case 1:
        return false;
    case 2:
        throw CppOfflineError(QLatin1String("Unexpected error during configuration: ") + read.messageText);
    default:
        throw CppOfflineError(QLatin1String("Unexpected status during configuration: ") +
                              QString::number(read.status));
    }
}

bool OfflineComponents::checkOfflineConfiguration(const QString& callXml, QString& itemsXml, bool option1,
                                                  bool option2, bool option3)
{
    OfflineConfiguratorPlugin& component = configurator();
    const QString answer = callComponent(QStringLiteral("The offline configurator"), [&] {
        return component.CheckConfiguration(callXml, itemsXml, option1, option2, option3, 0);
    });
    const OfflineAnswer read = parseOfflineAnswer(answer);
    switch (read.status) {
    case 0:
        itemsXml = read.itemsXml;
        return true;
    // Unlike the configurator run, status 3 is the inconsistent case and still hands back the
    // corrected items. Status 1 here falls to the default and throws.
    case 3:
        itemsXml = read.itemsXml;
        return false;
    case 2:
        throw CppOfflineError(QLatin1String("Unexpected error during configuration: ") + read.messageText);
    default:
        throw CppOfflineError(QLatin1String("Unexpected status during configuration: ") +
                              QString::number(read.status));
    }
}

QString OfflineComponents::queryOfflineMis(const QString& requestXml)
{
    if (!m_misObject)
        throw ServiceError(QStringLiteral("MisOffline not initialized"));
    OfflineMisPlugin* mis = m_misObject;
    return callComponent(QStringLiteral("The offline material information"),
                         [&] { return mis->Query(requestXml); });
}

void OfflineComponents::releaseOfflineComponents()
{
    // Pointers are cleared before unloading, so no interface pointer outlives its library.
    m_configuratorObject = nullptr;
    m_misObject = nullptr;
    m_configurator.release();
    m_mis.release();
}

} // namespace kx
