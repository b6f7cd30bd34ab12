/*
 * Reads an ini-style file, keeps the key/value lines of its ENVIRONS section and expands a value
 * in two passes. read() rejects oversized or binary files and hands the text to fromText(), which
 * records the file's folder and the section's keys in upper case. expanded() resolves "$NAME"
 * references to other keys first, then "%NAME%" references to the folder or the environment, and
 * cuts the result at kMaxStartEnvValue. Environment lookups go through the function given to
 * setEnvironment(), or through the process environment when none was given.
 */
#include "integration/startenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace kx {

namespace {
// start.env is a few lines; anything larger is not one.
constexpr qint64 kMaxSize = 1024 * 1024;
// "$A" naming "$B" naming "$A" must end.
constexpr int kMaxDepth = 16;
} // namespace

// Every key is scanned, not looked up directly, so that the match ignores case; when two variables
// differ only in case, whichever keys() lists first wins.
std::optional<QString> processEnvironmentValue(const QString& name)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : environment.keys()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return environment.value(key);
        }
    }
    return std::nullopt;
}

std::optional<StartEnv> StartEnv::read(const QString& path)
{
    QFile file(path);
    // The size is checked before readAll(), so a file over 1 MiB is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSize) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // A NUL byte marks binary content, and such a file gives nothing rather than a partial parse.
    if (bytes.contains('\0')) {
        return std::nullopt;
    }
    // The absolute folder is used even when path is relative, so %DirOfThisFile% always expands to
    // an absolute folder.
    return fromText(QString::fromUtf8(bytes), QFileInfo(path).absolutePath());
}

StartEnv StartEnv::fromText(const QString& text, const QString& folder)
{
    StartEnv env;
    env.m_folder = folder;
    bool inSection = false;
    // Trimming each line also drops a trailing '\r', so CRLF files parse the same as LF files.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) {
            continue;
        }
        // Every heading switches the section: "[ environs ]" turns keys on, because the name is
        // trimmed and compared without case, and any other heading turns them off again.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(QLatin1String("ENVIRONS"),
                                                                       Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // This skips lines before any heading, lines outside ENVIRONS, lines without '=' (-1) and
        // lines that start with '=' (0, an empty key).
        if (!inSection || equals <= 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed().toUpper();
        // The first definition wins: a later line with the same key, even in other case, is
        // ignored.
        if (!env.m_values.contains(key)) {
            env.m_values.insert(key, line.mid(equals + 1).trimmed());
        }
    }
    return env;
}

QString StartEnv::expanded(const QString& key) const
{
    // Dollars go first so that text brought in from another key still gets its percents expanded:
    // with BASE=%DirOfThisFile%/x, DATA=$BASE/y and folder /p, DATA gives /p/x/y.
    return expandPercents(expandDollars(raw(key), 0)).left(kMaxStartEnvValue);
}

QString StartEnv::expandDollars(const QString& value, int depth) const
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Stopping here keeps self-naming lines from taking time that doubles with every level.
        if (result.size() >= kMaxStartEnvValue) {
            return result.left(kMaxStartEnvValue);
        }
        if (value.at(i) != u'$') {
            result += value.at(i);
            continue;
        }
        qsizetype end = i + 1;
        while (end < value.size() && (value.at(end).isLetterOrNumber() || value.at(end) == u'_')) {
            ++end;
        }
        const QString name = value.mid(i + 1, end - i - 1);
        // Past kMaxDepth nested substitutions the reference is kept as literal text, so A=$B with
        // B=$A ends with "$B" left in the result.
        if (!name.isEmpty() && contains(name) && depth < kMaxDepth) {
            result += expandDollars(raw(name), depth + 1);
        } else {
            result += u'$' + name;
        }
        // end - 1, so that the loop's ++i resumes at the first character after the name.
        i = end - 1;
    }
    return result;
}

QString StartEnv::expandPercents(const QString& value) const
{
    QString result;
    qsizetype i = 0;
    // Stopping at the cap keeps the work bounded; expanded() still cuts the result, because one
    // substitution can run past the cap.
    while (i < value.size() && result.size() < kMaxStartEnvValue) {
        if (value.at(i) != u'%') {
            result += value.at(i++);
            continue;
        }
        const qsizetype close = value.indexOf(u'%', i + 1);
        if (close < 0) {
            // No closing sign: the rest stays as it stands.
            result += value.mid(i);
            break;
        }
        const QString name = value.mid(i + 1, close - i - 1);
        if (name.isEmpty()) {
            result += u'%';
        } else if (name.compare(QLatin1String("DirOfThisFile"), Qt::CaseInsensitive) == 0) {
            result += m_folder;
        } else {
            // UserAppData is looked up as APPDATA; any other name is looked up as written.
            const QString lookup =
                name.compare(QLatin1String("UserAppData"), Qt::CaseInsensitive) == 0 ? QStringLiteral("APPDATA")
                                                                                      : name;
            const std::optional<QString> found =
                m_environment ? m_environment(lookup) : processEnvironmentValue(lookup);
            result += found ? *found : u'%' + name + u'%';
        }
        i = close + 1;
    }
    return result;
}

} // namespace kx
