/*
 * Derives report addresses from the site settings, and answers small questions about the displayed
 * article and the copy options.
 */
#include "output/reportinput.h"

#include "services/spareparts.h"

namespace kx {

QString ReportSite::iconBase() const
{
    return downloadServer + QStringLiteral("/Public/ZERUREVUR/SOFTWARE_SERVICE/Pictures/icon/");
}

QString ReportSite::reportPictureUrl(const QString& pictureName) const
{
    return shopBaseUrl + QStringLiteral("media/catalog/") + pictureName + QStringLiteral("_378x283-j.jpg");
}

// The campaign parameter is appended as given after the encoded part number, so it carries its own
// leading "&".
QString ReportSite::shopSearchLink(const QString& partNo) const
{
    return shopBaseUrl + shopCountryPath + QStringLiteral("/search/?text=") + urlEncodeIdentCode(partNo) +
           campaignParam;
}

QString DisplayedArticle::copyTypeCode() const
{
    // At equal lengths the displayed type code wins.
    return editId1.size() > typeCode.size() ? editId1 : typeCode;
}

bool CopyOptions::anyLink() const
{
    for (CopyOption o :
         {CopyOption::Doku, CopyOption::Manual, CopyOption::DataSheet, CopyOption::RelDataSheet,
          CopyOption::Acc, CopyOption::Cad, CopyOption::Eplan, CopyOption::Spare, CopyOption::Add2Basket}) {
        if (on(o)) {
            return true;
        }
    }
    return false;
}

// Every option not set here stays false, because the array is value-initialised.
CopyOptions CopyOptions::freshInstallation()
{
    CopyOptions options;
    for (CopyOption o : {CopyOption::Drawing, CopyOption::Symbol, CopyOption::PartNo, CopyOption::Type,
                         CopyOption::Description, CopyOption::Doku}) {
        options.set(o, true);
    }
    return options;
}

} // namespace kx
