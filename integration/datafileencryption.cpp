/*
 * Enciphers the lines after the last information or products section header of a data text file
 * and inserts the scheme's marker line just above that header. encryptDataLines works on a copy
 * and assigns it back only when every line succeeded, so any error leaves the caller's list
 * unchanged. encryptDataFile adds reading and writing the file around it. The base key comes from
 * the typed number for the single-user and domain schemes and from CipherKeys otherwise. Each
 * key=value line is enciphered with a key derived from its own number and that base.
 */
#include "integration/datafileencryption.h"

#include "catalogue/textfilelines.h"

namespace kx {

namespace {

const QString kInfoHeader = QStringLiteral("[Additional_Information]");
const QString kProductsHeader = QStringLiteral("[Additional_Products]");

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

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
    // Only the two typed schemes take their base key from typedNumber. They also encipher lines
    // without "=" whole, which the other schemes leave as they are.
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

    // The loop keeps overwriting header, so whichever of the two headers comes last in the file
    // wins.
    qsizetype header = -1;
    bool wholeLines = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] == kInfoHeader || lines[i] == kProductsHeader) {
            header = i;
        }
        // Whole-line mode is switched on by a products header anywhere in the file, not only by
        // the last header, and never for the typed schemes.
        if (!typed && lines[i] == kProductsHeader) {
            wholeLines = true;
        }
    }
    if (header < 0) {
        // The marker would be the first line, and it does not read as a number.
        return {false, notAnInteger(encryptMarker(scheme).section(u'=', 0, 0))};
    }

    QStringList result = lines;
    // Inserting at header pushes the header to header+1, so enciphering starts at header+2, the
    // first line after it. Example: ["x", "[Additional_Information]", "5=abc"] becomes ["x",
    // marker, header, "5=abc"], and only index 3 is enciphered.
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
            // Only the value after the first "=" is enciphered, with a key mixed from the line's
            // own number and base, and the number stays readable. Example: "5=abc" keeps "5=" and
            // enciphers "abc" with valueKey(5, base).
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
        // encryptDataText gives no value when the text exceeds kMaxDataTextBytes. Returning here
        // keeps lines untouched because result is only a copy.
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
    TextFileLines file;
    // Nothing is written unless reading and enciphering both succeeded, so every early return
    // leaves the file on disk as it was.
    if (!file.read(path, false)) {
        return {false, QStringLiteral("Cannot open %1").arg(path)};
    }
    const EncryptFileResult result = encryptDataLines(file.lines, scheme, typedNumber, keys);
    if (!result.ok) {
        return result;
    }
    QString error;
    if (!file.write(path, &error)) {
        return {false, QStringLiteral("Cannot write %1: %2").arg(path, error)};
    }
    return {true, {}};
}

} // namespace kx
