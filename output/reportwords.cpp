/*
 * Fills the report vocabulary either with fixed English words or from the program's string table
 * by id, so the report builders do not depend on where the words come from.
 */
#include "output/reportwords.h"

#include "base/stringnumbers.h"

namespace kx {

ReportWords ReportWords::english()
{
    ReportWords w;
    w.copy = QStringLiteral("Copy");
    w.documentation = QStringLiteral("Documentation");
    w.manual = QStringLiteral("Operating instruct.");
    w.datasheet = QStringLiteral("Data sheet");
    w.relDatasheet = QStringLiteral("Datasheet Product Reliability");
    w.accessories = QStringLiteral("Accessories");
    w.cad = QStringLiteral("CAD");
    w.spareParts = QStringLiteral("Spare parts");
    w.add2Basket = QStringLiteral("Add to Online Basket");
    w.language = QStringLiteral("Language");
    w.outdated = QStringLiteral("Phased-out products");
    w.columnType = QStringLiteral("Type");
    w.columnPartNo = QStringLiteral("Part no.");
    w.columnDescription = QStringLiteral("Designation");
    w.columnPackingUnit = QStringLiteral("PU");
    w.photo = QStringLiteral("Photo");
    w.symbol = QStringLiteral("Symbol");
    w.links = QStringLiteral("Links");
    w.quickData = QStringLiteral("data sheet values");
    w.copyLink = QStringLiteral("Copy Link");
    w.webShop = QStringLiteral("Online Shop");
    w.standard = QStringLiteral("Quickly available and ready to ship");
    w.configurable = QStringLiteral(" Configurable");
    w.xStroke = QStringLiteral(" X-Length");
    return w;
}

// Each field comes from one call of the callback with a fixed string id. The results are used as
// returned, so an empty string leaves that word empty.
ReportWords ReportWords::fromProgramStrings(const std::function<QString(int)>& s, bool stopwatchCountry)
{
    ReportWords w;
    w.copy = s(strings::Copy);
    w.documentation = s(strings::Documentation);
    w.manual = s(strings::Manual);
    w.datasheet = s(strings::Datasheet);
    w.relDatasheet = s(strings::ReliabilityDatasheet);
    w.accessories = s(strings::Accessories);
    w.cad = s(strings::Cad);
    w.spareParts = s(strings::SpareParts);
    w.add2Basket = s(strings::BasketWord);
    w.language = s(strings::Language);
    w.outdated = s(strings::OutdatedProducts);
    w.columnType = s(strings::Type);
    w.columnPartNo = s(strings::PartNo);
    w.columnDescription = s(strings::Designation);
    w.columnPackingUnit = s(strings::PackagingUnitShort);
    w.photo = s(strings::Photo);
    w.symbol = s(strings::Symbol);
    w.links = s(strings::Links);
    w.quickData = s(strings::QuickData);
    w.copyLink = s(strings::CopyLink);
    w.webShop = s(strings::WebShop);
    // In a stopwatch country the stopwatch wording gets a leading space. Elsewhere the
    // quick-availability wording has none, as in english(). configurable and xStroke always carry
    // a leading space, as their English defaults do.
    w.standard = stopwatchCountry ? u' ' + s(strings::StopwatchRange) : s(strings::QuicklyAvailable);
    w.configurable = u' ' + s(strings::Configurable);
    w.xStroke = u' ' + s(strings::XLength);
    return w;
}

} // namespace kx
