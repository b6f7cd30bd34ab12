#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kx {

// The two ciphers of the program.
//
// The data-text cipher protects values of the data-folder files that only some users may read.
// It is a file format shared with other installations, so every byte counts: the text goes to
// Windows-1252 bytes, each byte is XORed with the high byte of a 16-bit running key that is
// advanced with the enciphered byte (k := (k + c) * 52845 + 22719), and the bytes are packed six
// bits a character with the Base64 alphabet in little-endian order, without padding.
//
// The settings cipher protects one stored secret (the EPLAN access token): AES-128-CBC with a
// zero IV and PKCS#5 padding, the key the first 16 bytes of SHA-256 over the password's UTF-16LE
// bytes, the result in standard Base64. That is what the Windows crypto provider derives, so
// tokens stored by either build read in the other.

// Texts of more bytes cannot be enciphered: the cipher's byte counter is 16 bits wide, and a
// longer text would come out enciphered wrongly rather than fail.
inline constexpr int kMaxDataTextBytes = 65535;

// nullopt when the text has more than kMaxDataTextBytes bytes in the code page.
std::optional<QString> encryptDataText(const QString& text, quint16 key);
// Never fails: a wrong key or a damaged text gives unreadable text. Characters outside the
// packing alphabet count as 0; a single character left over at the end is ignored.
QString decryptDataText(const QString& text, quint16 key);

// The part of a value line's key that depends on its number n: the largest multiple of 9 below
// n for n >= 1 (1..9 give 0, 10..18 give 9), 0 for 0.
int numberKeyOffset(qint64 n);
// The key of the value of line "n=value" for a scheme's base key.
quint16 valueKey(qint64 n, int baseKey);

// A four-digit key number made from a name: the sum of its UTF-16 units, each shifted left by
// eight bits per position (modulo 32 bits), written in decimal; the digits at the given
// positions (from 1) read as a number. The fallback when the sum has fewer than five digits.
int keyNumberFromName(const QString& name, const QList<int>& positions, int fallback);
// The user number (digits 1, 3, 4, 5 of the user name's sum) and the domain number (digits 1, 3,
// 5, 2 of USERDOMAIN's sum), as the settings dialog shows them.
int userKeyNumber(const QString& userName, int fallback);
int domainKeyNumber(const QString& userDomain, int fallback);

// The markers of a data file's [Settings] section, each naming the key scheme of its values.
struct CipherMarkers
{
    bool crypted = false;   // "Crypted": the user number, whole value
    bool dCrypted = false;  // "DCrypted": the domain number, whole value
    bool fCrypted = false;  // "FCrypted": the internal key, whole value (internal mode only)
    bool cryptedX = false;  // "CryptedX": the user number per value line
    bool dCryptedX = false; // "DCryptedX": the domain number per value line
    bool eCryptedX = false; // "ECryptedX": the everybody key per value line
    bool fCryptedX = false; // "FCryptedX": the internal key (the dealer's in the dealer edition)

    bool any() const
    {
        return crypted || dCrypted || fCrypted || cryptedX || dCryptedX || eCryptedX || fCryptedX;
    }
};

// The key values of one run.
struct CipherKeys
{
    int everybody = 0;
    int internal = 0;
    int user = 0;
    int domain = 0;
    int dealer = 0; // the dealer edition's number, kept as a signed 16-bit value
    bool internalMode = false;
    bool dealerEdition = false;
};

// The value of line "numberText=value" of an additional-information file as this user may read
// it; unchanged when no marker applies or numberText is not an integer.
QString decipherInfoValue(const CipherMarkers& markers, const CipherKeys& keys, const QString& numberText,
                          const QString& value);
// A whole line of an additional-products file as this user may read it.
QString decipherProductLine(const CipherMarkers& markers, const CipherKeys& keys, const QString& line);

// An integer as the cipher's readers take it: optional leading blanks and sign, then digits.
std::optional<qint64> cipherNumber(const QString& text);

// Empty text gives empty text. Encryption does not fail; decryption gives nullopt for text that
// is not Base64 or does not decipher with this password.
QString encryptSettingText(const QString& text, const QString& password);
std::optional<QString> decryptSettingText(const QString& text, const QString& password);

} // namespace kx
