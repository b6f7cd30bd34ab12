/*
 * Makes the Ctrl key in shortcut texts carry the name the keyboard layout prints on it.
 * ctrlKeyName picks that name from a locale, ShortcutKeyNames hands it to Qt's translation
 * look-up, and installShortcutKeyNames installs such a translator at start only when a name is
 * found.
 */
#include "app/ui/shortcuttexts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>

namespace kx {

QString ctrlKeyName(const QLocale& keyboardLocale)
{
    // German layouts (Germany, Austria, Switzerland, ...) print "Strg" on the key.
    if (keyboardLocale.language() == QLocale::German) {
        return QStringLiteral("Strg");
    }
    return {};
}

ShortcutKeyNames::ShortcutKeyNames(QString ctrlName, QObject* parent)
    : QTranslator(parent), m_ctrlName(std::move(ctrlName))
{}

QString ShortcutKeyNames::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!m_ctrlName.isEmpty() && qstrcmp(context, "QShortcut") == 0 && qstrcmp(sourceText, "Ctrl") == 0) {
        return m_ctrlName;
    }
    // An empty string tells Qt this translator has no entry, so other translators or the source
    // text answer instead.
    return {};
}

void installShortcutKeyNames()
{
    const QInputMethod* input = QGuiApplication::inputMethod();
    const QString name = ctrlKeyName(input ? input->locale() : QLocale::system());
    if (!name.isEmpty()) {
        QCoreApplication::installTranslator(new ShortcutKeyNames(name, qApp));
    }
}

} // namespace kx
