// The version answer, the comparison and the self-update's verification, against scripted answers
// and against the local gateway over real sockets.

#include "fakehttp.h"
#include "gatewayserver.h"
#include "services/selfupdate.h"
#include "services/versioncheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace kx {
namespace {

// latestVersionFromAnswer reads only the fourth line, counting \n, \r and \r\n each as one line
// end. It removes the exact versionId tags and every blank, and accepts the rest only if it starts
// with 20; any other outcome gives -1. For " <versionId> 20 26.1 </versionId>", the tags and
// spaces go and 2026.1 remains.
TEST(VersionAnswer, FourthLineAfterTheRemovals)
{
    const struct
    {
        QByteArray body;
        const char* expected;
    } cases[] = {
        {"<?xml?>\r\n<software>\r\n<name>Kestrix</name>\r\n  <versionId>2025.09</versionId>\r\n</software>",
         "2025.09"},
        // Any of the three line ends, mixed.
        {"a\nb\rc\r\n<versionId>2026.01</versionId>", "2026.01"},
        // Blanks inside the version go too; the text after the removals must start with "20".
        {"a\nb\nc\n <versionId> 20 26.1 </versionId>\nmore", "2026.1"},
        {"a\nb\nc\n<versionId>1999.12</versionId>", "-1"},
        {"a\nb\nc\n<versionId>v2025.09</versionId>", "-1"},
        // Fewer than four lines.
        {"<versionId>2025.09</versionId>", "-1"},
        {"a\nb\n<versionId>2025.09</versionId>", "-1"},
        {"", "-1"},
        // Only the fourth line is read; an empty fourth line is nothing.
        {"a\nb\nc\n\n<versionId>2025.09</versionId>", "-1"},
        // Case-sensitive removals: another letter case stays and spoils the text.
        {"a\nb\nc\n<VersionId>2025.09</VersionId>", "-1"},
        {QByteArray("a\nb\nc\n\x00\xff\xfe 20\x01", 13), "-1"},
        // A fourth line of a megabyte is no version, even when it starts like one.
        {"a\nb\nc\n" + QByteArray(1024 * 1024, '2') + "\n", "-1"},
        {"a\nb\nc\n<versionId>2025.09.0000000000000000000000</versionId>", "2025.09.0000000000000000000000"},
    };
    for (const auto& c : cases) {
        // The body is printed with a failure so that the failing case can be told apart.
        EXPECT_EQ(latestVersionFromAnswer(c.body), QLatin1String(c.expected)) << c.body.toStdString();
    }
}

TEST(VersionAnswer, OrdinalComparison)
{
    const struct
    {
        const char* installed;
        const char* latest;
        bool newer;
    } cases[] = {
        {"2025.09", "2025.10", true},
        {"2025.09", "2025.09", false},
        {"2025.01", "2024.12", false},
        {"2025.08", "2025.09", true},
        {"2025.12", "2026.01", true},
        {"2025.09", "-1", false},
        // A prefix sorts first; texts, not numbers.
        {"2025.1", "2025.10", true},
        {"2025.9", "2025.10", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNewerVersion(QLatin1String(c.installed), QLatin1String(c.latest)), c.newer)
            << c.installed << " " << c.latest;
    }
}

TEST(VersionAnswer, RequestAndFailures)
{
    test::FakeTransport transport;
    transport.answer("a\nb\nc\n<versionId>2030.01</versionId>\n");
    const VersionAnswer ok = fetchLatestVersion(transport, QStringLiteral("http://site/"));
    EXPECT_TRUE(ok.reached);
    EXPECT_EQ(ok.latest, QLatin1String("2030.01"));
    const HttpRequest& request = transport.requests.front();
    EXPECT_EQ(request.method, QByteArray("GET"));
    // The path follows the site URL's trailing slash directly.
    EXPECT_EQ(request.url, QLatin1String("http://site/swd/8cad4db7-1a34-4f61-9787-b3b042d8470c/version/"));
    // Exactly these two headers are sent, in this order.
    EXPECT_EQ(test::headerNames(request), (QList<QByteArray>{"User-Agent", "Content-Type"}));
    EXPECT_EQ(test::headerValue(request, "User-Agent"), QByteArray("kestrix"));
    EXPECT_EQ(test::headerValue(request, "Content-Type"), QByteArray("text/xml"));

    // Another status is an answer without a version; no answer at all is "not reached".
    transport.answer("a\nb\nc\n<versionId>2030.01</versionId>\n", 500, QStringLiteral("Error"));
    const VersionAnswer failed = fetchLatestVersion(transport, QStringLiteral("http://site/"));
    EXPECT_TRUE(failed.reached);
    EXPECT_EQ(failed.latest, QLatin1String("-1"));
    // The 500 reply was used up by the call before, so nothing answers and the result is not
    // reached with -1.
    const VersionAnswer unreachable = fetchLatestVersion(transport, QStringLiteral("http://site/"));
    EXPECT_FALSE(unreachable.reached);
    EXPECT_EQ(unreachable.latest, QLatin1String("-1"));
}

// Dates are day counts with the time of day as a fraction, and only whole days are compared.
// 46000.99 and 46003.01 are days 46000 and 46003, three apart, so a check is due. 46000.25 and
// 46002.99 are two apart, so it is not.
TEST(VersionAnswer, CheckDueAfterMoreThanTwoCalendarDays)
{
    const double last = 46000.25;
    EXPECT_FALSE(versionCheckDue(last, last));
    EXPECT_FALSE(versionCheckDue(last, last + 1));
    EXPECT_FALSE(versionCheckDue(last, last + 2));
    // The time of day does not count: late on the second day is still two days.
    EXPECT_FALSE(versionCheckDue(last, 46002.99));
    EXPECT_TRUE(versionCheckDue(46000.99, 46003.01));
    EXPECT_TRUE(versionCheckDue(last, last + 3));
    // A last check at day 0 lies far back, so a check is due.
    EXPECT_TRUE(versionCheckDue(0, last));
}

// A fresh Ed25519 key pair as PEM texts: {private, public}.
std::pair<QByteArray, QByteArray> makeKeyPair()
{
    // The lambda writes the key as PEM into a memory BIO and copies the bytes into a QByteArray
    // before freeing the BIO, since BIO_get_mem_data only points into the BIO's own buffer.
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    const auto pem = [key](bool isPrivate) {
        BIO* bio = BIO_new(BIO_s_mem());
        if (isPrivate) {
            // No cipher is given, so the private key PEM is not encrypted.
            PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        } else {
            PEM_write_bio_PUBKEY(bio, key);
        }
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        QByteArray text(data, length);
        BIO_free(bio);
        return text;
    };
    std::pair<QByteArray, QByteArray> pair{pem(true), pem(false)};
    // Both PEM texts are already made when the key is freed.
    EVP_PKEY_free(key);
    return pair;
}

TEST(SelfUpdate, SignatureOfTheChecksumFile)
{
    const auto [privateKey, publicKey] = makeKeyPair();
    const auto other = makeKeyPair();
    const QByteArray message = QByteArray(64, 'a') + "  Kestrix.exe\n";
    const QByteArray signature = gateway::GatewayServer::signText(privateKey, message);
    // An Ed25519 signature is always 64 bytes.
    ASSERT_EQ(signature.size(), 64);
    // A changed message, another key's public half, a text that is no key, and an empty signature
    // must each fail.
    EXPECT_TRUE(verifySignature(publicKey, message, signature));
    EXPECT_FALSE(verifySignature(publicKey, message + " ", signature));
    EXPECT_FALSE(verifySignature(other.second, message, signature));
    EXPECT_FALSE(verifySignature("not a key", message, signature));
    EXPECT_FALSE(verifySignature(publicKey, message, QByteArray()));
}

// As the cases show, a valid file is exactly 64 lower-case hex digits, then optionally a blank or
// tab and a name, and at most one line end. Anything before the digest, a second line, upper case,
// or another length is rejected.
TEST(SelfUpdate, ChecksumFileForm)
{
    const QByteArray digest = QByteArray(64, 'a');
    const struct
    {
        QByteArray text;
        bool valid;
    } cases[] = {
        {digest, true},
        {digest + "\n", true},
        {digest + "\r\n", true},
        {digest + "  Kestrix.exe\n", true},
        {digest + "\tKestrix.exe", true},
        {QByteArray(64, 'A'), false}, // upper case
        {QByteArray(63, 'a'), false},
        {QByteArray(65, 'a'), false},
        {digest + "x", false},
        {digest + "\n" + digest, false},
        {" " + digest, false},
        {"", false},
        {QByteArray(5000, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digestFromChecksumFile(c.text).has_value(), c.valid) << c.text.left(80).toStdString();
    }
    // The 64 hex digits come back as 32 raw bytes.
    EXPECT_EQ(digestFromChecksumFile(digest + "  x")->size(), 32);
    // The digest of "abc" is compared with its well-known SHA-256 value.
    EXPECT_EQ(sha256("abc").toHex(),
              QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

// isFolderWritable probes by creating chk.tmp and removing it again. A missing folder fails, and
// an existing chk.tmp makes the probe fail and is left in place.
TEST(SelfUpdate, FolderWritableByCreatingChkTmp)
{
    QTemporaryDir dir;
    EXPECT_TRUE(isFolderWritable(dir.path()));
    EXPECT_FALSE(QFile::exists(dir.filePath("chk.tmp"))) << "the probe is removed again";
    EXPECT_FALSE(isFolderWritable(dir.filePath("missing")));
    // A stale probe left by an earlier run makes the folder count as not writable.
    QFile stale(dir.filePath("chk.tmp"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_FALSE(isFolderWritable(dir.path()));
    EXPECT_TRUE(QFile::exists(dir.filePath("chk.tmp")));
}

TEST(SelfUpdate, OldFileReplacesTheExtension)
{
    // The extension is replaced by .old, or .old is appended when there is none.
    EXPECT_EQ(oldFileOf(QStringLiteral("/opt/k/Kestrix.exe")), QLatin1String("/opt/k/Kestrix.old"));
    EXPECT_EQ(oldFileOf(QStringLiteral("/opt/k/kestrix")), QLatin1String("/opt/k/kestrix.old"));
}

// The gateway serves the update file; each case sets up a fault and says whether the target may change.
class SelfUpdateOverNetwork : public ::testing::Test
{
protected:
    // Each test gets a fresh folder with an executable target and an update of 12 + 200000 bytes
    // in the subfolder served.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath("kestrix");
        writeFile(target, "old program");
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        update = dir.filePath("served/Kestrix.exe");
        QDir(dir.path()).mkdir("served");
        writeFile(update, QByteArray("new program ") + QByteArray(200000, 'n'));
    }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Starts a gateway on a port it picks itself, serving the update with the given checksum,
    // fault and signing options and no delay. It then runs selfUpdate against it through a
    // transport with the time-out 3000. The server lives only for this one call.
    SelfUpdateResult run(gateway::GatewayOptions options, gateway::Fault fault = gateway::Fault::None,
                         const QByteArray& signingKey = {})
    {
        options.updateFile = update;
        options.fault = fault;
        options.delayMs = 0;
        gateway::GatewayServer server(options);
        const int port = server.start(0);
        NetworkTransport transport(3000);
        return selfUpdate(transport, selfUpdateSource(QStringLiteral("http://127.0.0.1:%1/").arg(port)),
                          target, signingKey);
    }

    // Only files are listed, so the served subfolder never shows up and an extra temporary file
    // would.
    QStringList leftovers() const { return QDir(dir.path()).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString target;
    QString update;
};

TEST_F(SelfUpdateOverNetwork, VerifiedDownloadReplacesTheTarget)
{
    const QByteArray first = readFile(update);
    const SelfUpdateResult result = run({});
    // The messages are printed on failure to show why nothing was replaced.
    ASSERT_TRUE(result.replaced) << result.messages.join(" | ").toStdString();
    EXPECT_EQ(readFile(target), first);
    EXPECT_EQ(readFile(dir.filePath("kestrix.old")), QByteArray("old program"));
    // The downloaded program keeps the owner's execute permission.
    EXPECT_TRUE(QFileInfo(target).permissions() & QFile::ExeOwner);
    EXPECT_EQ(leftovers(), (QStringList{"kestrix", "kestrix.old"}));

    // The next update deletes the ".old" of this one first.
    writeFile(update, "third program");
    // kestrix.old now holds the first download, so the earlier .old was removed before the target
    // was moved aside.
    ASSERT_TRUE(run({}).replaced);
    EXPECT_EQ(readFile(target), QByteArray("third program"));
    EXPECT_EQ(readFile(dir.filePath("kestrix.old")), first);
}

// For each fault, the target must stay as it was and no temporary file may remain. The first
// message names the download URL and the last one the reason. An empty reason passes the contains
// check always, so truncated and malformed transfers only need to fail.
TEST_F(SelfUpdateOverNetwork, NothingReplacedUnlessVerified)
{
    using Checksum = gateway::GatewayOptions::Checksum;
    const struct
    {
        const char* what;
        Checksum checksum;
        gateway::Fault fault;
        const char* reason;
    } cases[] = {
        {"wrong checksum", Checksum::Wrong, gateway::Fault::None, "does not match"},
        {"missing checksum", Checksum::Missing, gateway::Fault::None, "No checksum"},
        {"truncated transfer", Checksum::Right, gateway::Fault::Close, ""},
        {"half a file", Checksum::Right, gateway::Fault::Malformed, ""},
        {"server error", Checksum::Right, gateway::Fault::Status500, "500"},
        {"binary garbage", Checksum::Right, gateway::Fault::Garbage, "not a SHA-256"},
    };
    for (const auto& c : cases) {
        gateway::GatewayOptions options;
        options.updateChecksum = c.checksum;
        const SelfUpdateResult result = run(options, c.fault);
        EXPECT_FALSE(result.replaced) << c.what;
        ASSERT_GE(result.messages.size(), 2) << c.what;
        EXPECT_TRUE(result.messages.first().startsWith("Error while downloading http://127.0.0.1:"))
            << c.what;
        EXPECT_TRUE(result.messages.last().contains(QLatin1String(c.reason)))
            << c.what << ": " << result.messages.last().toStdString();
        EXPECT_EQ(readFile(target), QByteArray("old program")) << c.what;
        EXPECT_EQ(leftovers(), QStringList{"kestrix"}) << c.what;
    }
}

// With a signing key set, only a checksum file signed by that key lets the update in.
TEST_F(SelfUpdateOverNetwork, SigningKeyRequiresItsSignature)
{
    // The client always gets publicKey; each case has the server sign with another key, with the
    // matching private key, or not at all.
    const auto [privateKey, publicKey] = makeKeyPair();
    const auto stranger = makeKeyPair();
    const struct
    {
        const char* what;
        QByteArray serverKey;
        bool replaced;
        const char* reason;
    } cases[] = {
        {"unsigned", {}, false, "No signature at "},
        {"signed by another key", stranger.first, false, "not signed by the update signing key"},
        {"signed", privateKey, true, ""},
    };
    for (const auto& c : cases) {
        gateway::GatewayOptions options;
        options.updateSigningKey = c.serverKey;
        const SelfUpdateResult result = run(options, gateway::Fault::None, publicKey);
        EXPECT_EQ(result.replaced, c.replaced) << c.what;
        if (!c.replaced) {
            EXPECT_TRUE(result.messages.last().contains(QLatin1String(c.reason)))
                << c.what << ": " << result.messages.last().toStdString();
            EXPECT_EQ(readFile(target), QByteArray("old program")) << c.what;
        }
    }
}

// The folder is made read-only. If it is still writable, as for root, the target becomes
// /proc/version, which no one may write. The folder's rights are restored before the checks so
// that QTemporaryDir can remove it.
TEST_F(SelfUpdateOverNetwork, ReadOnlyFolderKeepsTheTarget)
{
    const QFile::Permissions before = QFileInfo(dir.path()).permissions();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray content = readFile(target);
    if (QFileInfo(dir.path()).isWritable()) {
        // Rights that ignore permissions (root): a folder of the kernel's is read-only for everyone.
        QFile::setPermissions(dir.path(), before);
        target = QStringLiteral("/proc/version");
    }
    const QByteArray original = readFile(target);
    const SelfUpdateResult result = run({});
    QFile::setPermissions(dir.path(), before);
    EXPECT_FALSE(result.replaced);
    EXPECT_TRUE(result.messages.last().startsWith("Cannot write beside"))
        << result.messages.join('|').toStdString();
    EXPECT_EQ(readFile(target), original);
    EXPECT_EQ(leftovers(), QStringList{"kestrix"});
    EXPECT_EQ(readFile(dir.filePath("kestrix")), content);
}

TEST_F(SelfUpdateOverNetwork, StaleOldFileThatCannotBeDeleted)
{
    // A folder named like the ".old" file cannot be removed as a file.
    QDir(dir.path()).mkpath("kestrix.old/inside");
    // kestrix.old is a non-empty folder, so removing it as a file fails and the update ends with
    // only that message.
    const SelfUpdateResult result = run({});
    EXPECT_FALSE(result.replaced);
    EXPECT_EQ(result.messages, QStringList{"Cannot delete " + dir.filePath("kestrix.old")});
    EXPECT_EQ(readFile(target), QByteArray("old program"));
}

// The gateway reports the version set in its options, and after the Silent fault it never answers.
// The transport with time-out 300 then gives up, so the call counts as not reached and gives -1.
TEST(VersionOverNetwork, GatewayAnswersTheVersion)
{
    gateway::GatewayOptions options;
    options.latestVersion = QStringLiteral("2031.02");
    gateway::GatewayServer server(options);
    const int port = server.start(0);
    NetworkTransport transport(3000);
    const QString site = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    EXPECT_EQ(fetchLatestVersion(transport, site).latest, QLatin1String("2031.02"));

    // A server that never answers ends with the transport's time-out, reached: false.
    server.setFault(gateway::Fault::Silent, 0);
    NetworkTransport quick(300);
    const VersionAnswer silent = fetchLatestVersion(quick, site);
    EXPECT_FALSE(silent.reached);
    EXPECT_EQ(silent.latest, QLatin1String("-1"));
}

} // namespace
} // namespace kx
