#pragma once

#include <QList>
#include <QStringList>
#include <array>
#include <utility>

namespace kx {

// The command line of the window: switches and the parts-list files to open.
// Switches: "S" leaves internal mode, "N" skips every information file, "1".."9" skip one of
// them; they start with "/" or "-" and ignore letter case. Every other argument that does not
// start with "-" is a file to read into the current parts list (the desktop opens ".KX+" files
// this way); "/" is left to paths once it names none of the switches.
struct StartupOptions
{
    bool clearInternalMode = false;
    bool noAdditionalInformation = false;
    std::array<bool, 9> skipAdditionalInformation{};
    // In the order given; like a drop of several files, the last one read stays in the list.
    QStringList partsListFiles;

    static StartupOptions parse(const QStringList& arguments); // without the program name

    // The switches and the file argument as the manual page lists them.
    static QList<std::pair<QString, QString>> descriptions();
};

} // namespace kx
