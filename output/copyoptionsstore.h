#pragma once

#include "output/reportinput.h"

namespace kx {

class SettingsStore;

// The copy dialog's choices kept in the settings store: "MulitSelect1".."MulitSelect25" in the
// order of CopyOption, and the three table extras.
CopyOptions readCopyOptions(const SettingsStore& store);
void writeCopyOptions(SettingsStore& store, const CopyOptions& options);

} // namespace kx
