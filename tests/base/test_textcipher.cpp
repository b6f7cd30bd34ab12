/*
 * Checks the text ciphers and the key arithmetic around them, each against fixed expected values.
 * The data cipher enciphers text under a 16-bit key and deciphers it back, and its output size
 * follows from the byte count. Key offsets come from a line number, and key numbers come from
 * names. decipherInfoValue and decipherProductLine choose a key from the markers and CipherKeys
 * built here. The password-based setting cipher and the Windows-1252 conversion are checked at the
 * end.
 */
#include "base/ansitext.h"
#include "base/textcipher.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// Known answers worked out independently of this code: the byte-exact file format that other
// installations read.
TEST(DataTextCipher, KnownAnswersAndRoundTrip)
{
    // Each row is checked both ways: enciphering the text must give the stored string, and
    // deciphering that string must give the text back. An empty text maps to an empty string under
    // any key.
    const struct
    {
        QString text;
        quint16 key;
        QString enciphered;
    } cases[] = {
        {QStringLiteral("A"), 0x1234, QStringLiteral("TB")},
        {QStringLiteral("abc"), 5839, QStringLiteral("3dfx")},
        {QStringLiteral("ab"), 65535, QStringLiteral("eOJ")},
        {QStringLiteral("Hello, World 123"), 0, QStringLiteral("IJgsDebT3rX6LuUXfWS1AC")},
        // Code page 1252: the euro sign is one byte.
        {QStringLiteral("Ventil \u20AC5"), 7264, QStringLiteral("KxTVDiW0f6xD")},
        {QString(), 99, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(encryptDataText(c.text, c.key), c.enciphered);
        EXPECT_EQ(decryptDataText(c.enciphered, c.key), c.text);
    }
}

// Bytes go in groups of three, each written as four characters, and a short last group of one or
// two bytes takes two or three characters. So four bytes give one full group plus one lone byte: 4
// + 2 = 6 characters.
TEST(DataTextCipher, PacksOneTwoAndThreeBytesIntoTwoThreeAndFourCharacters)
{
    EXPECT_EQ(encryptDataText(QStringLiteral("a"), 1)->size(), 2);
    EXPECT_EQ(encryptDataText(QStringLiteral("ab"), 1)->size(), 3);
    EXPECT_EQ(encryptDataText(QStringLiteral("abc"), 1)->size(), 4);
    EXPECT_EQ(encryptDataText(QStringLiteral("abcd"), 1)->size(), 6);
}

TEST(DataTextCipher, DecipheringDamagedTextNeverFails)
{
    // A wrong key gives other text, not an error.
    EXPECT_NE(decryptDataText(QStringLiteral("3dfx"), 5840), QStringLiteral("abc"));
    // Characters outside the alphabet count as 0; a lone last character is ignored.
    EXPECT_EQ(decryptDataText(QStringLiteral("3dfx!"), 5839), QStringLiteral("abc"));
    // One character cannot carry a byte, so it is dropped and nothing remains. Five characters
    // make one full group of four, which gives three bytes, and the fifth is dropped.
    EXPECT_EQ(decryptDataText(QStringLiteral("#"), 1), QString());
    EXPECT_EQ(decryptDataText(QStringLiteral("====="), 1).size(), 3);
}

TEST(DataTextCipher, RefusesTextsBeyondItsByteCounter)
{
    // Each 'x' is one byte in code page 1252, so a text of exactly kMaxDataTextBytes characters is
    // accepted. One more character makes encryptDataText return an empty optional instead of a
    // string.
    EXPECT_TRUE(encryptDataText(QString(kMaxDataTextBytes, u'x'), 1).has_value());
    EXPECT_FALSE(encryptDataText(QString(kMaxDataTextBytes + 1, u'x'), 1).has_value());
}

TEST(DataTextCipher, NumberKeyOffsetIsTheLargestMultipleOfNineBelow)
{
    const struct
    {
        qint64 n;
        int offset;
    } cases[] = {{0, 0}, {1, 0}, {9, 0}, {10, 9}, {18, 9}, {19, 18}, {20, 18}, {100, 99}, {-5, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberKeyOffset(c.n), c.offset) << c.n;
    }
    // The value of line 20 takes key 18 + base, modulo 65536.
    EXPECT_EQ(valueKey(20, 5839), 5857);
    EXPECT_EQ(valueKey(20, 65530), 12);
    EXPECT_EQ(valueKey(7, 5839), 5839);
}

// Each name is checked against both key numbers with the same fallbacks, 3917 for the user number
// and 6152 for the domain number. The one-letter name shows the fallback case: its results are
// exactly the fallback values passed in.
TEST(KeyNumbers, FromNamesWithFallbackForShortSums)
{
    const struct
    {
        QString name;
        int user;
        int domain;
    } cases[] = {
        {QStringLiteral("jdoe"), 1017, 1077},    {QStringLiteral("Unknown"), 1597, 1578},
        {QStringLiteral("NORVANE"), 1527, 1574}, {QStringLiteral("administrator"), 5923, 5935},
        {QStringLiteral("X"), 3917, 6152}, // one character: a sum of fewer than five digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(userKeyNumber(c.name, 3917), c.user) << c.name.toStdString();
        EXPECT_EQ(domainKeyNumber(c.name, 6152), c.domain) << c.name.toStdString();
    }
    // An empty domain name gives the fallback, while an empty user name is read as "Unknown" and
    // so gives 1597, the same as the "Unknown" row above.
    EXPECT_EQ(domainKeyNumber(QString(), 6152), 6152);
    // A name that cannot be read counts as "Unknown".
    EXPECT_EQ(userKeyNumber(QString(), 3917), 1597);
}

// Every role gets a different key, so the one key that can decipher a value shows which role
// decipherInfoValue picked.
CipherKeys testKeys()
{
    CipherKeys keys;
    keys.everybody = 5839;
    keys.internal = 7264;
    keys.user = 1017;
    keys.domain = 1077;
    keys.dealer = 4321;
    return keys;
}

// The optional is dereferenced without a check, which relies on every text passed here being far
// below kMaxDataTextBytes.
QString enc(const QString& text, int key)
{
    return *encryptDataText(text, quint16(key));
}

// With the number "20" the offset is 18. The X markers add it to their key, and the markers
// without X use the key alone. Several rows set two markers, and only the one read first may
// succeed: with CryptedX and DCrypted the user key wins. With FCrypted outside internal mode the
// check falls through to ECryptedX, that is 18 + the everybody key. FCryptedX outside internal
// mode returns the stored text untouched.
TEST(DecipherInfoValue, FirstMarkerInReadingOrderDecides)
{
    const QString plain = QStringLiteral("in stock");
    CipherKeys keys = testKeys();
    struct Case
    {
        const char* name;
        CipherMarkers markers;
        bool internalMode;
        QString stored;
        QString expected;
    };
    CipherMarkers crypted;
    crypted.crypted = true;
    crypted.eCryptedX = true;
    CipherMarkers cryptedX;
    cryptedX.cryptedX = true;
    cryptedX.dCrypted = true;
    CipherMarkers fCrypted;
    fCrypted.fCrypted = true;
    fCrypted.eCryptedX = true;
    CipherMarkers fCryptedX;
    fCryptedX.fCryptedX = true;
    CipherMarkers dCrypted;
    dCrypted.dCrypted = true;
    dCrypted.dCryptedX = true;
    CipherMarkers dCryptedX;
    dCryptedX.dCryptedX = true;
    const Case cases[] = {
        {"Crypted: user number, whole value", crypted, false, enc(plain, 1017), plain},
        {"CryptedX: offset + user", cryptedX, false, enc(plain, 18 + 1017), plain},
        {"FCrypted in internal mode", fCrypted, true, enc(plain, 7264), plain},
        {"FCrypted outside internal mode: the next marker", fCrypted, false, enc(plain, 18 + 5839), plain},
        {"FCryptedX outside internal mode stays as stored", fCryptedX, false, enc(plain, 18 + 7264),
         enc(plain, 18 + 7264)},
        {"FCryptedX in internal mode", fCryptedX, true, enc(plain, 18 + 7264), plain},
        {"DCrypted before DCryptedX", dCrypted, false, enc(plain, 1077), plain},
        {"DCryptedX", dCryptedX, false, enc(plain, 18 + 1077), plain},
        {"no marker", CipherMarkers(), false, plain, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One CipherKeys object serves every row, so internalMode must be reset for each case or
        // it would carry over from the previous row.
        keys.internalMode = c.internalMode;
        EXPECT_EQ(decipherInfoValue(c.markers, keys, QStringLiteral("20"), c.stored), c.expected);
    }
    // A number that is not an integer leaves the value as it stands.
    EXPECT_EQ(decipherInfoValue(cryptedX, keys, QStringLiteral("20A"), enc(plain, 18 + 1017)),
              enc(plain, 18 + 1017));
}

// The number "5" has offset 0, so FCryptedX in the dealer edition deciphers with the bare dealer
// key 4321. When ECryptedX is set as well, text stored under the everybody key still reads back. A
// value marked only CryptedX is not deciphered in this edition and is returned as stored.
TEST(DecipherInfoValue, DealerEditionReadsItsOwnAndEverybodysFiles)
{
    CipherKeys keys = testKeys();
    keys.dealerEdition = true;
    const QString plain = QStringLiteral("Lager");
    CipherMarkers dealer;
    dealer.fCryptedX = true;
    EXPECT_EQ(decipherInfoValue(dealer, keys, QStringLiteral("5"), enc(plain, 4321)), plain);
    CipherMarkers both = dealer;
    both.eCryptedX = true;
    EXPECT_EQ(decipherInfoValue(both, keys, QStringLiteral("5"), enc(plain, 5839)), plain);
    CipherMarkers user;
    user.cryptedX = true;
    EXPECT_EQ(decipherInfoValue(user, keys, QStringLiteral("5"), QStringLiteral("as is")),
              QStringLiteral("as is"));
}

// Whole product lines take no line-number offset: each marker's key is used as it stands. Outside
// internal mode FCryptedX is passed over for ECryptedX and the everybody key 5839. In internal
// mode the internal key 7264 reads the same markers. CryptedX with DCryptedX uses the user key,
// and with no marker the line is returned unchanged.
TEST(DecipherProductLine, WholeLinesInTheirOwnOrder)
{
    CipherKeys keys = testKeys();
    const QString line = QStringLiteral("-100;ABC;Valve;;1;;;;");
    CipherMarkers internal;
    internal.fCryptedX = true;
    internal.eCryptedX = true;
    // Outside internal mode the internal marker does not count; the everybody key reads the line.
    EXPECT_EQ(decipherProductLine(internal, keys, enc(line, 5839)), line);
    keys.internalMode = true;
    EXPECT_EQ(decipherProductLine(internal, keys, enc(line, 7264)), line);
    CipherMarkers user;
    user.cryptedX = true;
    user.dCryptedX = true;
    EXPECT_EQ(decipherProductLine(user, keys, enc(line, 1017)), line);
    EXPECT_EQ(decipherProductLine(CipherMarkers(), keys, line), line);
}

TEST(SettingCipher, MatchesThePlatformDerivationAndRoundTrips)
{
    const QString password = QStringLiteral("Kx7#N\u00f6rv!");
    EXPECT_EQ(encryptSettingText(QStringLiteral("t\u00f6k\u00e9n-123"), password),
              QStringLiteral("Ol0yC5jwQjpJ/SgviLZwxKfD1MTF2od4fJIt9yOEGDw="));
    // A text of 16 bytes gets a whole padding block.
    EXPECT_EQ(encryptSettingText(QStringLiteral("abcdefgh"), QStringLiteral("secret")),
              QStringLiteral("hX2qzwHFDmPsr1VtGsOf1AF+57K69oaj3oH9u0b+RvQ="));
    for (const QString& text :
         {QStringLiteral("x"), QStringLiteral("\u65e5\u672c \U0001F600 token"), QString()}) {
        EXPECT_EQ(decryptSettingText(encryptSettingText(text, password), password), text);
    }
    EXPECT_EQ(encryptSettingText(QString(), password), QString());
}

// A wrong password only has to fail to give the original, so either an empty result or other text
// passes. Text that is not base64 gives nothing. "QUJD" decodes to three bytes, less than one
// 16-byte block, and also gives nothing.
TEST(SettingCipher, DamagedOrForeignTokensGiveNothing)
{
    const QString token = encryptSettingText(QStringLiteral("secret token"), QStringLiteral("one"));
    EXPECT_NE(decryptSettingText(token, QStringLiteral("two")),
              std::optional<QString>(QStringLiteral("secret token")));
    EXPECT_FALSE(decryptSettingText(QStringLiteral("not base64 !!"), QStringLiteral("one")).has_value());
    EXPECT_FALSE(decryptSettingText(QStringLiteral("QUJD"), QStringLiteral("one")).has_value());
}

// All 256 byte values survive a round trip through QString. Characters with no code page 1252 byte
// become '?', one for each code point, so the emoji, a surrogate pair in UTF-16, still yields a
// single '?'.
TEST(AnsiText, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all += char(b);
    }
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    EXPECT_EQ(fromWindows1252("\x80\x9f"), QStringLiteral("\u20AC\u0178"));
    EXPECT_EQ(toWindows1252(QStringLiteral("\u65e5\U0001F600")), QByteArray("??"));
}

} // namespace
