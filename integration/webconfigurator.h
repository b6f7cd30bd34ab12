#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

namespace kx {

// What the configurator window is given: where to post, what to post, and whether the debug
// panels show.
struct WebConfiguratorCall
{
    QString targetUrl;
    QString callXml;
    bool debugMode = false;
    // The window's caption, read from the call (empty for the program's own template).
    QString caption;
};

// How the window closed: with a result post (Ok) or otherwise (cancel page, closed by the user,
// no browser).
enum class WebConfiguratorClose
{
    Open = 0,
    Ok = 1,
    Cancel = 2,
};

// The window that runs the maker's web configurator; shown modally per configure command.
class WebConfiguratorView
{
public:
    virtual ~WebConfiguratorView() = default;
    // Whether the embedded browser can run at all; false: the configure command says so.
    virtual bool available() const = 0;
    // Shows the window until it closes; on Ok, resultText is the decoded body of the result post.
    virtual WebConfiguratorClose exec(const WebConfiguratorCall& call, QString& resultText) = 0;
};

// What the configurator decided, cut to the capacities the result has always had: 31 characters
// of product id, 16,383 of each code part.
struct WebConfiguratorResult
{
    bool success = false;
    QString errorText;
    QString productId;
    QString code1;
    QString code2;
};

namespace webconfigurator {

inline constexpr int kProductIdCapacity = 32;
inline constexpr int kCodePartCapacity = 16384;
// Where the configurator posts its result instead of leaving the page, and the page it loads when
// the user cancels.
inline constexpr char kSentinelOrigin[] = "http://localhost";
inline constexpr char kCancelPage[] = "onloadclose.html";

QString targetUrl(const QString& shopBaseUrl);
// The call template with its placeholders filled in their fixed order; the values are escaped,
// so a code holding "<" or "&" still gives a well-formed call (ordinary codes stay as they are).
QString callXml(const QString& partNo, const QString& code1, const QString& code2, const QString& orderId,
                const QString& language, const QString& country, const QString& salesOrg,
                const QString& callerId);
// The window caption: the sales organisation of a price-parameter call, empty for the others.
QString captionOf(const QString& callXml);

// Form encoding of the posted call: `!$'()*-.0-9@A-Z_a-z` stay, a blank becomes "+", every other
// byte of the UTF-8 text "%xx" in lower case.
QByteArray urlEncodeFormValue(const QString& text);
// The reverse, tolerant of what configurators send: a body encoded twice is decoded twice unless
// it starts with a twice-encoded "<"; malformed escapes stay as they are; the bytes are UTF-8.
QString urlDecodeFormValue(const QByteArray& body);
// The result XML inside a decoded body: after a leading "xmlParam=", or from "contentxml=<?xml "
// on, or the text itself.
QString resultXmlOf(const QString& decodedBody);
// The result XML indented for the debug output, with encoding="utf-8" in its declaration.
// Throws ServiceError for text that is not XML.
QString formatResultXml(const QString& xml);

// Reads product id and code parts from a result XML (the configurator's parameter form or the
// items-XML form), cut to their capacities. An empty text gives empty results; text that is not
// XML throws ServiceError. Entities are never expanded.
WebConfiguratorResult readResultXml(const QString& resultXml);
// A result post's body as the window decodes it.
WebConfiguratorResult readResultBody(const QByteArray& body);

// Text cut so that it fits a buffer of capacity code units with its terminating zero; a
// surrogate pair is never split.
QString fitCapacity(const QString& text, int capacity);

// Only the configurator's own posts to exactly the sentinel origin count as results; an address
// that merely contains the text is loaded like any other.
bool isSentinel(const QUrl& url);
bool isCancelPage(const QUrl& url);

} // namespace webconfigurator

// Runs the configurator for an article: mode not 0 shows the debug panels. A failure (no result,
// a result that is not XML) gives success false with the error text, empty when the user
// cancelled.
WebConfiguratorResult runWebConfigurator(WebConfiguratorView& view, int mode, const QString& shopBaseUrl,
                                         const QString& partNo, const QString& code1, const QString& code2,
                                         const QString& language, const QString& country,
                                         const QString& salesOrg, const QString& callerId);

} // namespace kx
