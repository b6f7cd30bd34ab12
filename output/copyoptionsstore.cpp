/*
 * Moves the copy dialog's choices between a CopyOptions value and the settings store, key for key
 * in both directions, so writing options and reading them back gives the same values.
 */
#include "output/copyoptionsstore.h"

#include "base/settings.h"
#include "base/settingsstore.h"

namespace kx {

CopyOptions readCopyOptions(const SettingsStore& store)
{
    CopyOptions options;
    for (int i = 0; i < int(CopyOption::Count); ++i) {
        // The keys are numbered from 1: option index 0 is stored under multiSelect(1), and the
        // last of the Count options under multiSelect(Count).
        options.checked[size_t(i)] = store.read(settings::multiSelect(i + 1));
    }
    options.lineNumbers = store.read(settings::WithLineNumbersMulti);
    options.star = store.read(settings::StarMulti);
    options.colourCodes = store.read(settings::ColourCodesMulti);
    return options;
}

void writeCopyOptions(SettingsStore& store, const CopyOptions& options)
{
    for (int i = 0; i < int(CopyOption::Count); ++i) {
        store.write(settings::multiSelect(i + 1), options.checked[size_t(i)]);
    }
    store.write(settings::WithLineNumbersMulti, options.lineNumbers);
    store.write(settings::StarMulti, options.star);
    store.write(settings::ColourCodesMulti, options.colourCodes);
}

} // namespace kx
