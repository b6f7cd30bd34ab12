// kestrix-gateway: a local stand-in for the maker's online services, for trying every online
// feature of Kestrix on one machine.

#include "gatewayserver.h"
#include "services/serviceconfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// Prints the synopsis and returns 2, which main passes on as the exit code for every malformed
// command line, apart from 1 for a port that cannot be bound.
int usage(QTextStream& err)
{
    err << "usage: kestrix-gateway [--port N] [--key KEY] [--fault "
           "none|slow|400|500|malformed|huge|badutf8|close|silent|trickle|garbage|drop|endless|"
           "wrongtype|redirect] [--delay MS] [--redirect-to URL] [--today YYYY-MM-DD]\n"
           "       [--latest-version TEXT] [--update-file FILE] [--update-checksum right|wrong|missing]\n"
           "       [--update-signing-key PEMFILE]\n"
           "       [--listing-date PIC|DAT|CAT|OperatingInstructions=YYYY-MM-DD ...]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    kx::gateway::GatewayOptions options;
    // The key starts as the default of the ApiGatewayKey setting; a later --key replaces it.
    options.key = QString::fromLatin1(kx::settings::ApiGatewayKey.defaultValue);
    int port = 0;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Every option takes exactly one value, so an option in last place, such as a lone --port,
        // ends in usage.
        if (i + 1 >= args.size())
            return usage(err);
        // The pre-increment consumes the value, so the loop's own increment moves on to the next
        // option.
        const QString value = args.at(++i);
        bool ok = true;
        if (arg == QLatin1String("--port"))
            port = value.toInt(&ok);
        else if (arg == QLatin1String("--key"))
            options.key = value;
        else if (arg == QLatin1String("--fault"))
            ok = kx::gateway::parseFault(value, options.fault);
        else if (arg == QLatin1String("--redirect-to"))
            options.redirectTo = value;
        else if (arg == QLatin1String("--delay"))
            options.delayMs = value.toInt(&ok);
        else if (arg == QLatin1String("--latest-version"))
            options.latestVersion = value;
        else if (arg == QLatin1String("--update-file"))
            options.updateFile = value;
        else if (arg == QLatin1String("--update-signing-key")) {
            QFile key(value);
            // An unreadable key file sets ok false, so main leaves through usage before the bytes
            // read are ever used.
            ok = key.open(QIODevice::ReadOnly);
            options.updateSigningKey = key.readAll();
        } else if (arg == QLatin1String("--update-checksum")) {
            using Checksum = kx::gateway::GatewayOptions::Checksum;
            // Validity is checked apart from the mapping below, because the mapping falls back to
            // Right for any text.
            ok = value == QLatin1String("right") || value == QLatin1String("wrong") ||
                 value == QLatin1String("missing");
            options.updateChecksum = value == QLatin1String("wrong")     ? Checksum::Wrong
                                     : value == QLatin1String("missing") ? Checksum::Missing
                                                                         : Checksum::Right;
        } else if (arg == QLatin1String("--listing-date")) {
            // Splits at the first '='; a value with no '=' leaves an empty date text, an invalid
            // date and so usage.
            const QString folder = value.section(u'=', 0, 0);
            const QDate date = QDate::fromString(value.section(u'=', 1), Qt::ISODate);
            static const QStringList kFolders = {QStringLiteral("PIC"), QStringLiteral("DAT"), QStringLiteral("CAT"),
                                                 QStringLiteral("OperatingInstructions")};
            // Only the four named folders with a valid ISO date are stored, as in CAT=YYYY-MM-DD.
            ok = kFolders.contains(folder) && date.isValid();
            if (ok)
                options.listingDates.insert(folder, date);
        } else if (arg == QLatin1String("--today"))
            ok = (options.today = QDate::fromString(value, Qt::ISODate)).isValid();
        else
            ok = false;
        // Checked after each option: --port 70000 parses but fails the range test, and a
        // non-numeric port fails toInt.
        if (!ok || port < 0 || port > 65535)
            return usage(err);
    }

    kx::gateway::GatewayServer server(options);
    const int bound = server.bind(port);
    // A negative result means the port could not be bound; exit code 1 tells this apart from bad
    // arguments.
    if (bound < 0) {
        err << "cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    // Qt::endl flushes, so a script reading stdout sees the bound port at once while the server
    // runs.
    out << "listening on http://127.0.0.1:" << bound << Qt::endl;
    // Runs until the process is ended (Ctrl+C or a signal).
    server.listen();
    return 0;
}
