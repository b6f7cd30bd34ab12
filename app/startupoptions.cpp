/*
 * Turns the program's arguments into a StartupOptions value in one pass, keeping file arguments in
 * the order given, and lists the switches with their help texts for the manual page.
 */
#include "app/startupoptions.h"

namespace kx {

StartupOptions StartupOptions::parse(const QStringList& arguments)
{
    StartupOptions options;
    for (const QString& argument : arguments) {
        if (argument.isEmpty()) {
            continue;
        }
        // A lone "/" or "-" is too short to be a switch, so "/" becomes a file and "-" is dropped.
        const bool switchLike = argument.size() >= 2 && (argument[0] == u'/' || argument[0] == u'-');
        // Upper-casing makes "-s" and "/S" the same switch, and "/n" the same as "/N".
        const QString name = switchLike ? argument.mid(1).toUpper() : QString();
        if (name == QLatin1String("S")) {
            options.clearInternalMode = true;
        } else if (name == QLatin1String("N")) {
            options.noAdditionalInformation = true;
        } else if (name.size() == 1 && name[0] >= u'1' && name[0] <= u'9') {
            // The digit picks its slot counted from one, so "/3" sets index 2 and "/9" sets index
            // 8.
            options.skipAdditionalInformation[size_t(name[0].unicode() - u'1')] = true;
        } else if (argument[0] != u'-') {
            // Unknown "-" switches stay ignored as before; anything else names a file, and an
            // absolute path starts with "/".
            options.partsListFiles << argument;
        }
    }
    return options;
}

QList<std::pair<QString, QString>> StartupOptions::descriptions()
{
    return {
        {QStringLiteral("/S"),
         QStringLiteral("leave internal mode (internal mode is on when USERDOMAIN is NORVANE)")},
        {QStringLiteral("/N"), QStringLiteral("read none of the AdditionalInformation*.txt files")},
        {QStringLiteral("/1 ... /9"), QStringLiteral("skip that one additional-information file")},
        {QStringLiteral("FILE.KX+"),
         QStringLiteral("read the parts-list file into the current parts list once the program has started; "
                        "a file that cannot be read is reported and the list stays as it was")},
    };
}

} // namespace kx
