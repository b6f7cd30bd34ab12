#include "app/startupoptions.h"

namespace kx {

StartupOptions StartupOptions::parse(const QStringList& arguments)
{
    StartupOptions options;
    for (const QString& argument : arguments) {
        if (argument.size() < 2 || (argument[0] != u'/' && argument[0] != u'-')) {
            continue;
        }
        const QString name = argument.mid(1).toUpper();
        if (name == QLatin1String("S")) {
            options.clearInternalMode = true;
        } else if (name == QLatin1String("N")) {
            options.noAdditionalInformation = true;
        } else if (name.size() == 1 && name[0] >= u'1' && name[0] <= u'9') {
            options.skipAdditionalInformation[size_t(name[0].unicode() - u'1')] = true;
        }
    }
    return options;
}

} // namespace kx
