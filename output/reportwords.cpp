#include "output/reportwords.h"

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
    w.standard = QStringLiteral("Quickly available and ready to ship");
    w.configurable = QStringLiteral(" Configurable");
    w.xStroke = QStringLiteral(" X-Length");
    return w;
}

ReportWords ReportWords::fromProgramStrings(const std::function<QString(int)>& s, bool stopwatchCountry)
{
    ReportWords w;
    w.copy = s(28);
    w.documentation = s(17);
    w.manual = s(29);
    w.datasheet = s(18);
    w.relDatasheet = s(216);
    w.accessories = s(19);
    w.cad = s(20);
    w.spareParts = s(24);
    w.add2Basket = s(25);
    w.language = s(12);
    w.outdated = s(182);
    w.columnType = s(44);
    w.columnPartNo = s(14);
    w.columnDescription = s(43);
    w.columnPackingUnit = s(144);
    w.photo = s(21);
    w.symbol = s(23);
    w.links = s(177);
    w.quickData = s(184);
    w.copyLink = s(212);
    w.standard = stopwatchCountry ? u' ' + s(138) : s(277);
    w.configurable = u' ' + s(141);
    w.xStroke = u' ' + s(140);
    return w;
}

} // namespace kx
