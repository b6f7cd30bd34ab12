// The commands around the data folder and its ciphers: one product-list row with every column,
// the key numbers of this user, the encryption commands and the two text ciphers.
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/textcipher.h"
#include "cli/clisession.h"
#include "integration/datafileencryption.h"
#include "search/productlistmodel.h"

namespace kx {

namespace {

// kestrix-cli row PARTNO: every column of the article's first row, as the list shows it.
class RowCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("row"); }
    QString summary() const override
    {
        return QStringLiteral("print the 15 product-list columns of a part number's first row");
    }
    QString synopsis() const override { return QStringLiteral("PARTNO"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("PARTNO"),
                 QStringLiteral("part number; one line per column 0 to 14: caption TAB cell text")}};
    }

    // Looks the part number up, builds a list model over the session's list with the session's
    // captions, and reads every column of that row's model index; the captions are set before the
    // loop so headerData returns them.
    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // Exactly one part number is required; none or two give the usage error.
        if (args.size() != 1) {
            return usageError(*this, context.err);
        }
        CliSession cli(context);
        ProductList& list = cli.session.productList();
        // A null row means the part number is not in the list; the command stops with CliNotFound
        // before any model is built.
        const ProductRow* row = list.findArticleNode(args.first());
        if (!row) {
            context.err << "not found\n";
            return CliNotFound;
        }
        ProductListModel model(list, cli.session.extensions());
        model.setHeaderCaptions(cli.session.productListCaptions());
        // indexOf maps the row to its model index, and each cell is read through siblingAtColumn
        // of that one index, so all cells come from the same row.
        const QModelIndex first = model.indexOf(row);
        QString text;
        // Each column yields one line "caption TAB text"; the lines are collected in one string
        // and written once as UTF-8.
        for (int column = 0; column < ProductList::ColumnCount; ++column) {
            text += model.headerData(column, Qt::Horizontal).toString() + u'\t' +
                    first.siblingAtColumn(column).data().toString() + u'\n';
        }
        context.out.write(text.toUtf8());
        return CliOk;
    }
};

// kestrix-cli keys: the user and domain numbers of the settings dialog.
class KeysCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("keys"); }
    QString summary() const override
    {
        return QStringLiteral("print this user's key numbers (user NNNN, domain D-NNNN)");
    }
    QString synopsis() const override { return QString(); }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        if (!parser.positionalArguments().isEmpty()) {
            return usageError(*this, context.err);
        }
        // The numbers come from Session::cipherKeysFor with the settings, user name, user domain
        // and internal mode of the context, so they depend on who runs the command; no session is
        // opened.
        const CipherKeys keys = Session::cipherKeysFor(context.settings, context.userName, context.userDomain,
                                                       context.internalMode);
        // Prints two lines, e.g. keys.user 1234 and keys.domain 56 give "user 1234" then "domain
        // D-56".
        context.out.write(QStringLiteral("user %1\ndomain D-%2\n").arg(keys.user).arg(keys.domain).toUtf8());
        return CliOk;
    }
};

// kestrix-cli encrypt --scheme S [--number N] FILE: an encryption command of the hidden menu.
class EncryptCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("encrypt"); }
    QString summary() const override
    {
        return QStringLiteral("encrypt a data-folder text file in place, as the hidden encryption menu does");
    }
    QString synopsis() const override
    {
        return QStringLiteral("--scheme user|domain|everybody|internal FILE");
    }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("FILE"), QStringLiteral("the text file; left untouched on any error")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {QCommandLineOption(QStringLiteral("scheme"),
                                   QStringLiteral("who may read it: user, domain, everybody or internal"),
                                   QStringLiteral("SCHEME")),
                QCommandLineOption(QStringLiteral("number"),
                                   QStringLiteral("the user or domain number (schemes user and domain)"),
                                   QStringLiteral("N"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        // Both FILE and --scheme are required; without --scheme the usage error comes before any
        // scheme is parsed.
        if (args.size() != 1 || !parser.isSet(QStringLiteral("scheme"))) {
            return usageError(*this, context.err);
        }
        const QString schemeName = parser.value(QStringLiteral("scheme"));
        // Everybody is kept only for the literal name everybody; any other unknown name returns
        // the usage error below, so the default never hides a typo.
        EncryptScheme scheme = EncryptScheme::Everybody;
        if (schemeName == QLatin1String("user")) {
            scheme = EncryptScheme::SingleUser;
        } else if (schemeName == QLatin1String("domain")) {
            scheme = EncryptScheme::Domain;
        } else if (schemeName == QLatin1String("internal")) {
            scheme = EncryptScheme::Internal;
        } else if (schemeName != QLatin1String("everybody")) {
            return usageError(*this, context.err, QStringLiteral("unknown scheme: ") + schemeName);
        }
        // Only the user and domain schemes take a number; the comparison rejects both a missing
        // --number for them and a stray one for the others, e.g. --scheme user alone gives true !=
        // false.
        const bool typed = scheme == EncryptScheme::SingleUser || scheme == EncryptScheme::Domain;
        if (typed != parser.isSet(QStringLiteral("number"))) {
            return usageError(*this, context.err,
                              typed ? QStringLiteral("--number is needed for this scheme")
                                    : QStringLiteral("--number belongs to the schemes user and domain"));
        }
        // The keys are computed as the keys command computes them, so both commands work from the
        // same user and domain numbers.
        const CipherKeys keys = Session::cipherKeysFor(context.settings, context.userName, context.userDomain,
                                                       context.internalMode);
        // For everybody and internal --number is unset and its value is empty; encryptDataFile
        // gets the path, the scheme, the number text and the keys, and reports success through
        // result.ok.
        const EncryptFileResult result =
            encryptDataFile(args.first(), scheme, parser.value(QStringLiteral("number")), keys);
        if (!result.ok) {
            // On failure the error text of the result is printed and the exit is CliBadInput.
            context.err << result.error << "\n";
            return CliBadInput;
        }
        return CliOk;
    }
};

// kestrix-cli encrypt-text / decrypt-text --key N TEXT: the data-text cipher on one text.
class DataTextCommand final : public CliCommand
{
public:
    // One class serves both encrypt-text and decrypt-text; the flag picks the name, the summary
    // and which cipher run calls.
    explicit DataTextCommand(bool encrypt) : m_encrypt(encrypt) {}

    QString name() const override
    {
        return m_encrypt ? QStringLiteral("encrypt-text") : QStringLiteral("decrypt-text");
    }
    QString summary() const override
    {
        return m_encrypt ? QStringLiteral("encipher one text with the data-file cipher")
                         : QStringLiteral("decipher one text of a data file");
    }
    QString synopsis() const override { return QStringLiteral("--key N TEXT"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("TEXT"), QStringLiteral("the text")}};
    }
    // --key is a common option of every command (the gateway key); here it is the cipher's key.

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        if (args.size() != 1) {
            return usageError(*this, context.err);
        }
        bool ok = false;
        // The cipher key is read from the common --key option; an unset or non-numeric value fails
        // toInt and gives the usage error.
        const int key = context.options.key.toInt(&ok);
        // The range check keeps the value within quint16, so the casts below never wrap: 65535
        // passes, 65536 and -1 are rejected.
        if (!ok || key < 0 || key > 65535) {
            return usageError(*this, context.err, QStringLiteral("--key must be a number from 0 to 65535"));
        }
        QString result;
        if (m_encrypt) {
            // encryptDataText gives nothing when the text is too long, reported with the
            // kMaxDataTextBytes limit; deciphering has no failure path here and its result is
            // always printed.
            const std::optional<QString> enciphered = encryptDataText(args.first(), quint16(key));
            if (!enciphered) {
                context.err << "the text is longer than " << kMaxDataTextBytes << " bytes\n";
                return CliBadInput;
            }
            result = *enciphered;
        } else {
            result = decryptDataText(args.first(), quint16(key));
        }
        context.out.write((result + u'\n').toUtf8());
        return CliOk;
    }

private:
    // Set once by the constructor: true for encrypt-text, false for decrypt-text.
    bool m_encrypt;
};

// kestrix-cli setting-cipher (--encrypt | --decrypt) TEXT: the cipher of the stored EPLAN token.
class SettingCipherCommand final : public CliCommand
{
public:
    QString name() const override { return QStringLiteral("setting-cipher"); }
    QString summary() const override
    {
        return QStringLiteral("encipher or decipher a stored setting with the configured password");
    }
    QString synopsis() const override { return QStringLiteral("(--encrypt | --decrypt) TEXT"); }
    QList<CliArgument> arguments() const override
    {
        return {{QStringLiteral("TEXT"), QStringLiteral("the text")}};
    }
    QList<QCommandLineOption> options() const override
    {
        return {QCommandLineOption(QStringLiteral("encrypt"), QStringLiteral("encipher TEXT")),
                QCommandLineOption(QStringLiteral("decrypt"), QStringLiteral("decipher TEXT (Base64)"))};
    }

    int run(const QCommandLineParser& parser, CliContext& context) const override
    {
        const QStringList args = parser.positionalArguments();
        const bool encrypt = parser.isSet(QStringLiteral("encrypt"));
        // Exactly one of --encrypt and --decrypt must be set: both give true == true, neither
        // gives false == false, and either way the usage error follows.
        if (args.size() != 1 || encrypt == parser.isSet(QStringLiteral("decrypt"))) {
            return usageError(*this, context.err);
        }
        // Both directions use the password stored under SettingsCipherPassword, so a text
        // enciphered here deciphers only with that same setting.
        const QString password = context.settings.read(settings::SettingsCipherPassword);
        if (encrypt) {
            context.out.write((encryptSettingText(args.first(), password) + u'\n').toUtf8());
            return CliOk;
        }
        // Deciphering can fail, e.g. for a text enciphered with another password; then nothing
        // goes to standard output and the exit is CliBadInput.
        const std::optional<QString> plain = decryptSettingText(args.first(), password);
        if (!plain) {
            context.err << "the text does not decipher with the configured password\n";
            return CliBadInput;
        }
        context.out.write((*plain + u'\n').toUtf8());
        return CliOk;
    }
};

} // namespace

// Each factory hands one command to the caller as a unique_ptr; encrypt-text and decrypt-text
// share DataTextCommand and differ only in the constructor flag.
std::unique_ptr<CliCommand> makeRowCommand()
{
    return std::make_unique<RowCommand>();
}
std::unique_ptr<CliCommand> makeKeysCommand()
{
    return std::make_unique<KeysCommand>();
}
std::unique_ptr<CliCommand> makeEncryptCommand()
{
    return std::make_unique<EncryptCommand>();
}
std::unique_ptr<CliCommand> makeEncryptTextCommand()
{
    return std::make_unique<DataTextCommand>(true);
}
std::unique_ptr<CliCommand> makeDecryptTextCommand()
{
    return std::make_unique<DataTextCommand>(false);
}
std::unique_ptr<CliCommand> makeSettingCipherCommand()
{
    return std::make_unique<SettingCipherCommand>();
}

} // namespace kx
