/*
 * Implements the data-text cipher and the settings cipher described in the header. For data text,
 * encryptDataText and decryptDataText run the running-key XOR over code-page bytes and hand them
 * to pack and unpack. numberKeyOffset and valueKey derive per-line keys, keyNumberFromName derives
 * the user and domain numbers, and decipherInfoValue and decipherProductLine pick the key a file's
 * markers ask for. For settings, runAes does AES-128-CBC through OpenSSL's EVP interface with the
 * key from settingKey, and encryptSettingText and decryptSettingText wrap it with UTF-16LE text
 * and Base64.
 */
#include "base/textcipher.h"

#include "base/ansitext.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <memory>
#include <openssl/evp.h>

namespace kx {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr quint16 kMultiplier = 52845;
constexpr quint16 kIncrement = 22719;

int alphabetIndex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z') {
        return u - 'A';
    }
    if (u >= 'a' && u <= 'z') {
        return u - 'a' + 26;
    }
    if (u >= '0' && u <= '9') {
        return u - '0' + 52;
    }
    if (u == '+') {
        return 62;
    }
    if (u == '/') {
        return 63;
    }
    return 0;
}

QString pack(const QByteArray& bytes)
{
    QString text;
    // Room for four characters per three bytes, rounded up: 1 byte gives 2, 3 bytes give 4.
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype count = std::min<qsizetype>(3, bytes.size() - i);
        quint32 v = 0;
        for (qsizetype j = 0; j < count; ++j) {
            // Bytes fill v from the low end, so the first character carries the first byte's low
            // six bits; the single byte 0x41 packs as "BB".
            v |= quint32(static_cast<unsigned char>(bytes[i + j])) << (8 * j);
        }
        // One byte needs two characters, two bytes three, three bytes four.
        for (qsizetype j = 0; j <= count; ++j) {
            text += QLatin1Char(kAlphabet[(v >> (6 * j)) & 63]);
        }
    }
    return text;
}

QByteArray unpack(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4 + 1);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const qsizetype count = std::min<qsizetype>(4, text.size() - i);
        // A lone trailing character carries fewer than eight bits and makes no byte.
        if (count < 2) {
            break;
        }
        quint32 v = 0;
        for (qsizetype j = 0; j < count; ++j) {
            v |= quint32(alphabetIndex(text.at(i + j))) << (6 * j);
        }
        // count characters hold count - 1 whole bytes: 4 give 3, 3 give 2, 2 give 1; the leftover
        // high bits are dropped.
        for (qsizetype j = 0; j < count - 1; ++j) {
            bytes += char((v >> (8 * j)) & 0xFF);
        }
    }
    return bytes;
}

} // namespace

namespace {
// The running key after one enciphered byte, modulo 2^16. The product is formed in unsigned
// 32 bits: two 16-bit values would be promoted to int, whose product can overflow.
quint16 nextKey(quint16 k, unsigned char c)
{
    // k + c wraps to 16 bits before the multiply, and the outer cast keeps the low 16 bits of the
    // 32-bit result.
    return quint16(quint32(quint16(k + c)) * kMultiplier + kIncrement);
}
} // namespace

std::optional<QString> encryptDataText(const QString& text, quint16 key)
{
    QByteArray bytes = toWindows1252(text);
    // The limit is checked on the code-page bytes, not on the character count.
    if (bytes.size() > kMaxDataTextBytes) {
        return std::nullopt;
    }
    quint16 k = key;
    for (char& byte : bytes) {
        // The XOR uses the key's high byte, and the key then advances with the enciphered byte c,
        // not the plain one.
        const auto c = static_cast<unsigned char>(static_cast<unsigned char>(byte) ^ (k >> 8));
        byte = char(c);
        k = nextKey(k, c);
    }
    return pack(bytes);
}

QString decryptDataText(const QString& text, quint16 key)
{
    QByteArray bytes = unpack(text);
    quint16 k = key;
    for (char& byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        byte = char(c ^ (k >> 8));
        // Advances with the enciphered input byte, the same byte encryptDataText advanced with, so
        // both sides run the same key sequence.
        k = nextKey(k, c);
    }
    return fromWindows1252(bytes);
}

int numberKeyOffset(qint64 n)
{
    const qint64 magnitude = n < 0 ? -n : n;
    // C++ % truncates toward zero, as the rule asks.
    const qint64 offset = ((magnitude - 1) % 9) - n + 1;
    // The absolute value turns the negative result into the offset: for n = 10, (9 % 9) - 10 + 1 =
    // -9 gives 9; for n = 9, 8 - 9 + 1 = 0; for n = 0, -1 - 0 + 1 = 0.
    return int((offset < 0 ? -offset : offset) & 0xFFFF);
}

quint16 valueKey(qint64 n, int baseKey)
{
    // Offset and base key add as ints and wrap to 16 bits: n = 10 with base key 1000 gives 1009.
    return quint16((numberKeyOffset(n) + baseKey) & 0xFFFF);
}

int keyNumberFromName(const QString& name, const QList<int>& positions, int fallback)
{
    quint64 sum = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const quint32 unit = name.at(i).unicode();
        // Each unit is shifted within 32 bits, so bits pushed past bit 31 are lost and the shift
        // pattern repeats every four characters.
        sum += quint32(unit << ((8 * i) % 32));
    }
    // For "Ab" the sum is 65 + (98 << 8) = 25153; positions 1, 3, 4, 5 pick "2153", giving 2153.
    const QString digits = QString::number(sum);
    if (digits.size() < 5) {
        return fallback;
    }
    QString picked;
    for (const int position : positions) {
        // A position outside the digits returns the fallback rather than being skipped.
        if (position < 1 || position > digits.size()) {
            return fallback;
        }
        picked += digits.at(position - 1);
    }
    bool ok = false;
    const int number = picked.toInt(&ok);
    return ok ? number : fallback;
}

int userKeyNumber(const QString& userName, int fallback)
{
    // An empty user name is replaced by a fixed name, so it still yields a key number.
    return keyNumberFromName(userName.isEmpty() ? QStringLiteral("Unknown") : userName, {1, 3, 4, 5},
                             fallback);
}

int domainKeyNumber(const QString& userDomain, int fallback)
{
    return keyNumberFromName(userDomain, {1, 3, 5, 2}, fallback);
}

std::optional<qint64> cipherNumber(const QString& text)
{
    qsizetype i = 0;
    // Only spaces and tabs are skipped; other whitespace after them makes the text not a number.
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t')) {
        ++i;
    }
    bool ok = false;
    const QStringView rest = QStringView(text).mid(i);
    if (rest.isEmpty() || rest.front().isSpace()) {
        return std::nullopt;
    }
    // Parsed as int, so a value beyond int's range gives nullopt even though the result type is
    // 64-bit.
    const int value = rest.toInt(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString decipherInfoValue(const CipherMarkers& markers, const CipherKeys& keys, const QString& numberText,
                          const QString& value)
{
    // With no marker the value is plain text, and numberText is not even parsed.
    if (!markers.any()) {
        return value;
    }
    const std::optional<qint64> n = cipherNumber(numberText);
    if (!n) {
        return value;
    }
    // In the dealer edition only the two per-line markers count, the everybody key before the
    // dealer key; every other marker leaves the value as it is.
    if (keys.dealerEdition) {
        // A dealer's customers read the dealer's files and the files for everybody.
        if (markers.eCryptedX) {
            return decryptDataText(value, valueKey(*n, keys.everybody));
        }
        if (markers.fCryptedX) {
            return decryptDataText(value, valueKey(*n, keys.dealer));
        }
        return value;
    }
    // Outside the dealer edition the first marker that applies wins, in this order; whole-value
    // schemes use the base key itself, per-line schemes the key valueKey derives from the line
    // number.
    if (markers.crypted) {
        return decryptDataText(value, quint16(keys.user));
    }
    if (markers.cryptedX) {
        return decryptDataText(value, valueKey(*n, keys.user));
    }
    // The internal-key schemes are passed over unless internalMode is set, so such a value falls
    // through to the later markers or stays as it is.
    if (markers.fCrypted && keys.internalMode) {
        return decryptDataText(value, quint16(keys.internal));
    }
    if (markers.fCryptedX && keys.internalMode) {
        return decryptDataText(value, valueKey(*n, keys.internal));
    }
    if (markers.eCryptedX) {
        return decryptDataText(value, valueKey(*n, keys.everybody));
    }
    if (markers.dCrypted) {
        return decryptDataText(value, quint16(keys.domain));
    }
    if (markers.dCryptedX) {
        return decryptDataText(value, valueKey(*n, keys.domain));
    }
    return value;
}

QString decipherProductLine(const CipherMarkers& markers, const CipherKeys& keys, const QString& line)
{
    // Product lines carry no line number, so even the per-line markers use the base key unchanged;
    // only the X markers apply here, and the internal key again needs internalMode.
    if (markers.cryptedX) {
        return decryptDataText(line, quint16(keys.user));
    }
    if (markers.fCryptedX && keys.internalMode) {
        return decryptDataText(line, quint16(keys.internal));
    }
    if (markers.eCryptedX) {
        return decryptDataText(line, quint16(keys.everybody));
    }
    if (markers.dCryptedX) {
        return decryptDataText(line, quint16(keys.domain));
    }
    return line;
}

namespace {

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Low byte first, written out explicitly so the bytes do not depend on the host's byte
        // order.
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// What the platform provider derives from a SHA-256 hash for AES-128: its first 16 bytes.
QByteArray settingKey(const QString& password)
{
    // Hashes the password's UTF-16LE bytes; an empty password still gives a 16-byte key.
    return QCryptographicHash::hash(utf16le(password), QCryptographicHash::Sha256).left(16);
}

std::optional<QByteArray> runAes(const QByteArray& input, const QString& password, bool encrypt)
{
    const QByteArray key = settingKey(password);
    // A zero IV, so the same text and password always give the same cipher text.
    const unsigned char iv[16] = {};
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                                      reinterpret_cast<const unsigned char*>(key.constData()), iv,
                                      encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Room for the input plus padding, since PKCS#5 adds at most one 16-byte block on encryption.
    QByteArray output(input.size() + 32, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.constData()), int(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    // The buffer is cut to the byte counts OpenSSL reports, dropping the spare room.
    output.truncate(written + finalWritten);
    return output;
}

} // namespace

QString encryptSettingText(const QString& text, const QString& password)
{
    if (text.isEmpty()) {
        return {};
    }
    const std::optional<QByteArray> cipher = runAes(utf16le(text), password, true);
    // A failure of the cipher gives empty text, the same as empty input.
    return cipher ? QString::fromLatin1(cipher->toBase64()) : QString();
}

std::optional<QString> decryptSettingText(const QString& text, const QString& password)
{
    if (text.isEmpty()) {
        return QString();
    }
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Strict Base64 and a whole number of 16-byte blocks are required before decrypting; anything
    // else is nullopt.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % 16 != 0) {
        return std::nullopt;
    }
    const std::optional<QByteArray> plain = runAes(decoded.decoded, password, false);
    // An odd byte count cannot be UTF-16 text and gives nullopt.
    if (!plain || plain->size() % 2 != 0) {
        return std::nullopt;
    }
    return QString(reinterpret_cast<const QChar*>(plain->constData()), plain->size() / 2);
}

} // namespace kx
