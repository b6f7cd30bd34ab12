#pragma once

#include <QString>

#include <vector>

namespace kx {

// One quick-start button taken from "AdditionalSettings.txt".
struct QuickStartEntry
{
    int number = 0; // 1..20
    QString description;
    QString command;
    QString picturePath;
    bool closeOnStart = true;
};

// What "AdditionalSettings.txt" beside the program configures: quick-start buttons, a data
// folder elsewhere, and the window-title suffix that says which data is in use.
struct AdditionalSettings
{
    static constexpr int QuickStartCount = 20;

    std::vector<QuickStartEntry> quickStarts; // only those whose button becomes visible
    QString dataFolder;                       // with trailing separator
    QString titleSuffix;

    // Reads exeFolder + "AdditionalSettings.txt" when it exists. A missing or malformed file
    // leaves the defaults: no buttons, the data folder is the program folder, no suffix.
    static AdditionalSettings read(const QString& exeFolder);
};

} // namespace kx
