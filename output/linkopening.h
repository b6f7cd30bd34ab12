#pragma once

#include <QString>

namespace kx {

// How a link label's target is opened.
struct LinkOpenPlan
{
    QString target;         // "%exedir%" replaced by the program folder
    bool viaDesktop = true; // the desktop's default handler
    int browserTarget = 0;  // 2 Firefox, 3 Chrome, 4 Internet Explorer, 7 Edge
};

// "%exedir%" in a link stands for the program folder (without trailing separator).
QString expandExeDir(const QString& link, const QString& exeFolder);

// Browser choice 0 (and every exported page) goes to the desktop; 1..4 to a browser.
LinkOpenPlan planLinkOpen(const QString& link, int browserChoice, const QString& exeFolder);

} // namespace kx
