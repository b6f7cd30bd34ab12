/*
 * Reads a data-folder text file into lines and records which of four encodings it had. The
 * encoding is chosen by the byte-order mark or, when there is none, by whether the bytes decode
 * cleanly as UTF-8. write puts the lines back in that same encoding with CR LF endings, through a
 * save file. Calling read before write therefore keeps a file's encoding across a rewrite.
 */
#include "catalogue/textfilelines.h"

#include "base/ansitext.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace kx {

bool TextFileLines::read(const QString& path, bool utf8WithoutMark)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = Encoding::Utf8Mark;
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = Encoding::Utf16Mark;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        text = decoder.decode(QByteArrayView(bytes.constData() + 2, bytes.size() - 2));
    } else {
        encoding = Encoding::Ansi;
        if (utf8WithoutMark) {
            // The decoder is stateless, so hasError covers just this one decode. On any invalid
            // sequence the encoding stays Ansi and the bytes are decoded again below as
            // Windows-1252.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = utf8.decode(bytes);
            if (!utf8.hasError()) {
                encoding = Encoding::Utf8;
            }
        }
        if (encoding == Encoding::Ansi) {
            text = fromWindows1252(bytes);
        }
    }
    // "\r\n" is tried before "\r", so a CR LF pair counts as one break. Example: "a\r\nb\n" splits
    // into "a", "b" and "", and the trailing "" is dropped below. An empty file ends up with no
    // lines.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    lines = text.split(lineBreak);
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return true;
}

bool TextFileLines::write(const QString& path, QString* error) const
{
    QString text;
    for (const QString& line : lines) {
        text += line + QStringLiteral("\r\n");
    }
    QByteArray bytes;
    switch (encoding) {
    case Encoding::Ansi:
        bytes = toWindows1252(text);
        break;
    case Encoding::Utf8:
        bytes = text.toUtf8();
        break;
    case Encoding::Utf8Mark:
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        break;
    case Encoding::Utf16Mark: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        bytes = QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(text));
        break;
    }
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and only commit replaces the target. Any failure here,
    // including a short write, therefore leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    return true;
}

} // namespace kx
