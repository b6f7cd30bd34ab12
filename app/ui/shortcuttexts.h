#pragma once

#include <QLocale>
#include <QTranslator>

namespace kx {

// The name the keyboard layout gives the Ctrl key ("Strg" on German layouts); empty when the
// layout keeps "Ctrl".
QString ctrlKeyName(const QLocale& keyboardLocale);

// Short-cut texts of every menu name the Ctrl key as the keyboard does: Qt builds them through
// the "QShortcut" translation context, where this puts the layout's name in place of "Ctrl".
class ShortcutKeyNames : public QTranslator
{
    Q_OBJECT
public:
    ShortcutKeyNames(QString ctrlName, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_ctrlName.isEmpty(); }

private:
    QString m_ctrlName;
};

// Installed once at start, for the whole run, with the layout of the current input method.
void installShortcutKeyNames();

} // namespace kx
