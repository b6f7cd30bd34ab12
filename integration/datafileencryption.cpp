#include "integration/datafileencryption.h"

#include "base/ansitext.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace kx {

namespace {

const QString kInfoHeader = QStringLiteral("[Additional_Information]");
const QString kProductsHeader = QStringLiteral("[Additional_Products]");

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

// How the file was stored, so that it is written back the same way.
enum class FileEncoding
{
    Ansi,
    Utf8Mark,
    Utf16Mark
};

} // namespace

QString encryptMarker(EncryptScheme scheme)
{
    switch (scheme) {
    case EncryptScheme::SingleUser:
        return QStringLiteral("CryptedX=1");
    case EncryptScheme::Domain:
        return QStringLiteral("DCryptedX=1");
    case EncryptScheme::Everybody:
        return QStringLiteral("ECryptedX=1");
    case EncryptScheme::Internal:
        return QStringLiteral("FCryptedX=1");
    }
    return {};
}

QString encryptCommandCaption(EncryptScheme scheme, const QString& dealerName)
{
    switch (scheme) {
    case EncryptScheme::SingleUser:
        return QStringLiteral("Encrypt TXT for single User ID");
    case EncryptScheme::Domain:
        return QStringLiteral("Encrypt TXT for User Domain D-");
    case EncryptScheme::Everybody:
        return QStringLiteral("Encrypt TXT for EVERYBODY");
    case EncryptScheme::Internal:
        return dealerName.isEmpty() ? QStringLiteral("Encrypt TXT for Norvane internal use")
                                    : QStringLiteral("Encrypt TXT file for customers of") + u' ' + dealerName;
    }
    return {};
}

EncryptFileResult encryptDataLines(QStringList& lines, EncryptScheme scheme, const QString& typedNumber,
                                   const CipherKeys& keys)
{
    const bool typed = scheme == EncryptScheme::SingleUser || scheme == EncryptScheme::Domain;
    int base = 0;
    if (typed) {
        const std::optional<qint64> number = cipherNumber(typedNumber);
        if (!number) {
            return {false, notAnInteger(typedNumber)};
        }
        base = int(*number);
    } else if (scheme == EncryptScheme::Everybody) {
        base = keys.everybody;
    } else {
        base = keys.internal;
    }
    // Whole lines of product files always take the internal key itself, also for a dealer.
    const int wholeLineKey = base;
    if (scheme == EncryptScheme::Internal && keys.dealerEdition) {
        base = keys.dealer;
    }

    qsizetype header = -1;
    bool wholeLines = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] == kInfoHeader || lines[i] == kProductsHeader) {
            header = i;
        }
        if (!typed && lines[i] == kProductsHeader) {
            wholeLines = true;
        }
    }
    if (header < 0) {
        // The marker would be the first line, and it does not read as a number.
        return {false, notAnInteger(encryptMarker(scheme).section(u'=', 0, 0))};
    }

    QStringList result = lines;
    result.insert(header, encryptMarker(scheme));
    for (qsizetype i = header + 2; i < result.size(); ++i) {
        const QString& line = result[i];
        const qsizetype equals = line.indexOf(u'=');
        std::optional<QString> enciphered;
        if (wholeLines) {
            enciphered = encryptDataText(line, quint16(wholeLineKey));
        } else if (equals < 0) {
            if (!typed) {
                continue;
            }
            enciphered = encryptDataText(line, quint16(base));
        } else {
            const QString numberText = line.left(equals);
            const std::optional<qint64> n = cipherNumber(numberText);
            if (!n) {
                return {false, notAnInteger(numberText)};
            }
            const std::optional<QString> value = encryptDataText(line.mid(equals + 1), valueKey(*n, base));
            if (value) {
                enciphered = numberText + u'=' + *value;
            }
        }
        if (!enciphered) {
            return {false, QStringLiteral("Line %1 is longer than %2 bytes and cannot be encrypted")
                               .arg(i)
                               .arg(kMaxDataTextBytes)};
        }
        result[i] = *enciphered;
    }
    lines = result;
    return {true, {}};
}

EncryptFileResult encryptDataFile(const QString& path, EncryptScheme scheme, const QString& typedNumber,
                                  const CipherKeys& keys)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {false, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString())};
    }
    const QByteArray bytes = file.readAll();
    file.close();

    FileEncoding encoding = FileEncoding::Ansi;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = FileEncoding::Utf8Mark;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = FileEncoding::Utf16Mark;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        text = decoder.decode(QByteArrayView(bytes.constData() + 2, bytes.size() - 2));
    } else {
        text = fromWindows1252(bytes);
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }

    const EncryptFileResult result = encryptDataLines(lines, scheme, typedNumber, keys);
    if (!result.ok) {
        return result;
    }

    QString out;
    for (const QString& line : std::as_const(lines)) {
        out += line + QStringLiteral("\r\n");
    }
    QByteArray written;
    switch (encoding) {
    case FileEncoding::Ansi:
        written = toWindows1252(out);
        break;
    case FileEncoding::Utf8Mark:
        written = "\xEF\xBB\xBF" + out.toUtf8();
        break;
    case FileEncoding::Utf16Mark: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        written = QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(out));
        break;
    }
    }
    QSaveFile save(path);
    if (!save.open(QIODevice::WriteOnly) || save.write(written) != written.size() || !save.commit()) {
        return {false, QStringLiteral("Cannot write %1: %2").arg(path, save.errorString())};
    }
    return {true, {}};
}

} // namespace kx
