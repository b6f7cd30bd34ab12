#pragma once

#include "base/textcipher.h"

#include <QString>

namespace kx {

// The four encryption commands of the hidden encryption menu: they encipher the value section
// of a data-folder text file in place and mark the file with the scheme's flag, so that readers
// with the right key numbers decipher it (the additional-information and additional-products
// files).
enum class EncryptScheme
{
    SingleUser, // "CryptedX", the typed user number
    Domain,     // "DCryptedX", the typed domain number
    Everybody,  // "ECryptedX", the everybody key
    Internal,   // "FCryptedX", the internal key (the dealer's number in the dealer edition)
};

struct EncryptFileResult
{
    bool ok = false;
    // Why nothing was written; empty when the file was enciphered.
    QString error;
};

// The marker line the scheme inserts before the last section header.
QString encryptMarker(EncryptScheme scheme);
// The captions of the menu items (the internal one in the dealer edition names the dealer).
QString encryptCommandCaption(EncryptScheme scheme, const QString& dealerName = {});

// Enciphers the lines of text after the last "[Additional_Information]" or
// "[Additional_Products]" header and puts the marker in front of that header. typedNumber is the
// number typed for the single-user and domain schemes. On any error (a number that
// is not an integer, a text before "=" that is not one, no header, a value too long for the
// cipher) the error says why and lines is left as it was.
EncryptFileResult encryptDataLines(QStringList& lines, EncryptScheme scheme, const QString& typedNumber,
                                   const CipherKeys& keys);

// The command on one file: reads it (byte-order mark, else the Windows code page), enciphers it
// and replaces it through a temporary file, so that a failed write leaves the old file whole.
EncryptFileResult encryptDataFile(const QString& path, EncryptScheme scheme, const QString& typedNumber,
                                  const CipherKeys& keys);

} // namespace kx
