#include "output/copyoptionsstore.h"

#include "app/settingskeys.h"
#include "app/settingsstore.h"

namespace kx {

namespace {

QString optionName(int i)
{
    return QString::fromLatin1(settings::MultiSelectPrefix) + QString::number(i + 1);
}

} // namespace

CopyOptions readCopyOptions(const SettingsStore& store)
{
    const CopyOptions defaults = CopyOptions::freshInstallation();
    CopyOptions options;
    for (int i = 0; i < int(CopyOption::Count); ++i) {
        options.checked[size_t(i)] = store.readBool(optionName(i), defaults.checked[size_t(i)]);
    }
    options.lineNumbers = store.readBool(QString::fromLatin1(settings::WithLineNumbersMulti.name),
                                         settings::WithLineNumbersMulti.defaultValue);
    options.star =
        store.readBool(QString::fromLatin1(settings::StarMulti.name), settings::StarMulti.defaultValue);
    options.colourCodes = store.readBool(QString::fromLatin1(settings::ColourCodesMulti.name),
                                         settings::ColourCodesMulti.defaultValue);
    return options;
}

void writeCopyOptions(SettingsStore& store, const CopyOptions& options)
{
    for (int i = 0; i < int(CopyOption::Count); ++i) {
        store.writeBool(optionName(i), options.checked[size_t(i)]);
    }
    store.writeBool(QString::fromLatin1(settings::WithLineNumbersMulti.name), options.lineNumbers);
    store.writeBool(QString::fromLatin1(settings::StarMulti.name), options.star);
    store.writeBool(QString::fromLatin1(settings::ColourCodesMulti.name), options.colourCodes);
}

} // namespace kx
