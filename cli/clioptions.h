#pragma once

#include "catalogue/productrange.h"

#include <QString>

namespace kx {

// Exit codes of kestrix-cli.
enum CliExit : int
{
    CliOk = 0,
    CliNotFound = 1,
    CliBadInput = 2,
    CliServiceError = 3
};

// The options every kestrix-cli command accepts, before or after the command name.
struct CliOptions
{
    ProductRange range = ProductRange::World;
    int language = 10;
    bool outdated = false;
    QString dataFolder;
    // Empty: take the value from the settings store.
    QString gateway;
    QString key;
    // Empty: a temporary store with the defaults, so a run never reads or changes the person's settings.
    QString settingsFile;
};

} // namespace kx
