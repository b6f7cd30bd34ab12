#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QObject;

namespace kx {

// Which text of a control a caption rule writes.
enum class CaptionRole
{
    Caption,     // text of a label, button, action or check box; title of a group box or menu
    Hint,        // tool tip
    Placeholder, // placeholder of a line edit
    HelpKeyword, // a localised word parked on a control for the Parts that compose texts from it
};

// What a rule may read while the language is applied.
class CaptionSource
{
public:
    virtual ~CaptionSource() = default;
    // Interface string n of the new language.
    virtual QString s(int n) const = 0;
    virtual QString rightClickHint() const = 0;
    virtual QString programVersion() const = 0;
    // The caption of another control as it stands now (rules run in table order).
    virtual QString captionOf(const QString& objectName) const = 0;
};

// One line of the caption table: the control (by objectName; the rule is skipped while no such
// control exists), the text it sets, and either an interface string number or a composite text.
struct CaptionRule
{
    QByteArray objectName;
    CaptionRole role;
    int string = -1;
    std::function<QString(const CaptionSource&)> compose = {};
};

// Every caption, hint and menu text of the main window that follows the language, in the order
// the rules must run. A widget added later needs no new code here when its objectName is already
// listed; otherwise its caption is one more line.
const std::vector<CaptionRule>& mainWindowCaptionRules();

// Writes the rules' texts into the controls below root (widgets and actions alike).
class CaptionApplier : public CaptionSource
{
public:
    CaptionApplier(QObject* root, std::function<QString(int)> strings, QString rightClickHint,
                   QString version);

    void apply(const std::vector<CaptionRule>& rules);

    QString s(int n) const override { return m_strings(n); }
    QString rightClickHint() const override { return m_rightClickHint; }
    QString programVersion() const override { return m_version; }
    QString captionOf(const QString& objectName) const override;

    // The text a role of an object shows (for tests and composite rules).
    static QString text(const QObject* object, CaptionRole role);
    static void setText(QObject* object, CaptionRole role, const QString& text);

private:
    QHash<QString, QList<QObject*>> m_objects;
    std::function<QString(int)> m_strings;
    QString m_rightClickHint;
    QString m_version;
};

} // namespace kx
