#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace kx {

// The longest value an expansion gives (the longest path the system takes): every value names a
// folder, and a line naming itself several times ("A=$A$A") would otherwise grow without end.
inline constexpr qsizetype kMaxStartEnvValue = 4096;

// PARTdataManager's "start.env": an ini-style file whose section "ENVIRONS" names its folders.
class StartEnv
{
public:
    // Reads the file; nothing when it is missing, unreadable, too large or not text.
    static std::optional<StartEnv> read(const QString& path);
    // The same from text already read; folder stands for %DirOfThisFile%.
    static StartEnv fromText(const QString& text, const QString& folder);

    // The raw value of a key of section "ENVIRONS" (keys compared without case).
    QString raw(const QString& key) const { return m_values.value(key.toUpper()); }
    bool contains(const QString& key) const { return m_values.contains(key.toUpper()); }

    // A value expanded: "$NAME" by the key NAME of the same section (expanded in turn; an unknown
    // key leaves "$NAME"), then "%NAME%" by "DirOfThisFile" (the file's folder), "UserAppData"
    // or the environment variable of that name (without case); an unknown name stays as it
    // stands, "%%" gives one "%", and a name without a closing "%" is kept. Cut at
    // kMaxStartEnvValue characters.
    QString expanded(const QString& key) const;

    // Where the environment comes from; the program's own by default.
    using Environment = std::function<std::optional<QString>(const QString& name)>;
    void setEnvironment(Environment environment) { m_environment = std::move(environment); }

private:
    QString expandDollars(const QString& value, int depth) const;
    QString expandPercents(const QString& value) const;

    QHash<QString, QString> m_values;
    QString m_folder;
    Environment m_environment;
};

// The variable of the program's environment, names compared without case.
std::optional<QString> processEnvironmentValue(const QString& name);

} // namespace kx
