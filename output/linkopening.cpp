/*
 * Turns a link label's stored target into an opening plan. The program folder is put in for
 * "%exedir%", then the browser choice decides between the desktop's handler and a numbered browser
 * target.
 */
#include "output/linkopening.h"

namespace kx {

QString expandExeDir(const QString& link, const QString& exeFolder)
{
    QString folder = exeFolder;
    // All trailing separators are cut, so a folder given as "C:/Prog/" and a link "%exedir%/x"
    // give "C:/Prog/x".
    while (folder.endsWith(u'/') || folder.endsWith(u'\\')) {
        folder.chop(1);
    }
    QString result = link;
    return result.replace(QLatin1String("%exedir%"), folder, Qt::CaseInsensitive);
}

LinkOpenPlan planLinkOpen(const QString& link, int browserChoice, const QString& exeFolder)
{
    LinkOpenPlan plan;
    plan.target = expandExeDir(link, exeFolder);
    // A web page ending in Export.html keeps the desktop handler, whatever browser is chosen.
    if (plan.target.startsWith(QLatin1String("http"), Qt::CaseInsensitive) &&
        plan.target.endsWith(QLatin1String("Export.html"), Qt::CaseInsensitive)) {
        return plan;
    }
    // The table is indexed by browser choice: 1 gives 2, 2 gives 3, 3 gives 4 and 4 gives 7. Slot
    // 0 is not read, because choice 0 and values outside 1..4 keep the desktop default.
    static const int kTargets[] = {0, 2, 3, 4, 7};
    if (browserChoice >= 1 && browserChoice <= 4) {
        plan.viaDesktop = false;
        plan.browserTarget = kTargets[browserChoice];
    }
    return plan;
}

} // namespace kx
