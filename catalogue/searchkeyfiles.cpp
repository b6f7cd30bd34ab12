/*
 * Writes one search-key edit back to the data folder's text files: the key line in
 * AdditionalSearchkey.txt, the part number's membership in each filter file and its value in each
 * info file. Each file is read whole with TextFileLines, changed in memory and written back; files
 * that fail to read or write are collected by name in the result, and a change is reported as done
 * only when its rewrite succeeded.
 */
#include "catalogue/searchkeyfiles.h"

#include "catalogue/textfilelines.h"

#include <QDir>
#include <QFileInfo>

namespace kx {

namespace {

// The text before the first "=", or the whole line.
QString lineKey(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? line : line.left(equals);
}

bool rewrite(const QString& path, TextFileLines& file, SearchKeyWriteResult& result, const QString& name)
{
    if (!file.write(path)) {
        // The name is recorded for the caller; the boolean lets each caller decide what to mark as
        // written.
        result.failedFiles << name;
        return false;
    }
    return true;
}

} // namespace

QString searchKeyLine(const AddSearchKey& k)
{
    // Ten fields joined by ";" after "key=": key "K" with part number "P" and every other field
    // empty gives "K=P" followed by nine semicolons.
    return k.key + u'=' +
           QStringList{k.partNo,     k.id1,      k.id2,      k.docLink,  k.photoPath,
                       k.symbolPath, k.addInfo1, k.addInfo2, k.addInfo3, k.addInfo4}
               .join(u';');
}

SearchKeyWriteResult writeSearchKeyEdit(const QString& folder, const SearchKeyEdit& edit)
{
    SearchKeyWriteResult result;
    const QDir dir(folder);
    const QString keyFile = QStringLiteral("AdditionalSearchkey.txt");
    // The key file is touched only when the edit is confirmed, the key is non-empty and the file
    // already exists.
    if (edit.confirmed && !edit.key.key.isEmpty() && QFileInfo(dir.filePath(keyFile)).isFile()) {
        TextFileLines file;
        if (!file.read(dir.filePath(keyFile))) {
            result.failedFiles << keyFile;
        } else {
            const QString line = searchKeyLine(edit.key);
            // A new key is appended; a replacement targets the first line whose text before "="
            // equals the old key exactly, case and spaces included.
            if (!edit.replaceKey) {
                file.lines << line;
            } else {
                qsizetype at = -1;
                for (qsizetype i = 0; i < file.lines.size(); ++i) {
                    if (file.lines[i].contains(u'=') && lineKey(file.lines[i]) == *edit.replaceKey) {
                        at = i;
                        break;
                    }
                }
                if (at < 0) {
                    // Someone else changed the file meanwhile: leave every file alone.
                    result.keyGone = true;
                    return result;
                }
                file.lines[at] = line;
            }
            result.keyWritten = rewrite(dir.filePath(keyFile), file, result, keyFile);
        }
    }

    for (size_t i = 0; i < edit.filterChecked.size(); ++i) {
        const QString& name = edit.filterFiles[i];
        // A filter file is skipped when no choice was made, the choice equals the current
        // membership, or it has no name or file; filterFiles and rowInFilter are indexed alongside
        // filterChecked.
        if (!edit.filterChecked[i] || *edit.filterChecked[i] == edit.rowInFilter[i] || name.isEmpty() ||
            !QFileInfo(dir.filePath(name)).isFile()) {
            continue;
        }
        TextFileLines file;
        if (!file.read(dir.filePath(name))) {
            result.failedFiles << name;
            continue;
        }
        if (*edit.filterChecked[i]) {
            file.lines << edit.partNo;
        } else {
            // Removal drops every line equal to the part number, not just the first.
            file.lines.removeAll(edit.partNo);
        }
        if (rewrite(dir.filePath(name), file, result, name)) {
            // The new flag is reported only once the file was written.
            result.filterFlags[i] = *edit.filterChecked[i];
        }
    }

    for (size_t i = 0; i < edit.info.size(); ++i) {
        const QString& name = edit.infoFiles[i];
        if (!edit.info[i] || name.isEmpty() || !QFileInfo(dir.filePath(name)).isFile()) {
            continue;
        }
        TextFileLines file;
        if (!file.read(dir.filePath(name))) {
            result.failedFiles << name;
            continue;
        }
        for (QString& line : file.lines) {
            // Keys are compared trimmed, and every matching line is replaced, not just the first.
            if (line.contains(u'=') && lineKey(line).trimmed() == edit.partNo) {
                line = edit.partNo + u'=' + *edit.info[i];
            }
        }
        if (rewrite(dir.filePath(name), file, result, name)) {
            result.info[i] = *edit.info[i];
        }
    }
    return result;
}

} // namespace kx
