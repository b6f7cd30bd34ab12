#pragma once

#include <QStringList>

#include <array>

namespace kx {

// The command-line switches: "S" leaves internal mode, "N" skips every information file,
// "1".."9" skip one of them. Switches start with "/" or "-" and ignore letter case.
struct StartupOptions
{
    bool clearInternalMode = false;
    bool noAdditionalInformation = false;
    std::array<bool, 9> skipAdditionalInformation{};

    static StartupOptions parse(const QStringList& arguments); // without the program name
};

} // namespace kx
