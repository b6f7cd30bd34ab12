#pragma once

#include "partslist/partslistentry.h"
#include "services/cadconfiguration.h"

#include <QString>
#include <functional>
#include <vector>

namespace kx {

class ProductList;

// The CAD basket job of a parts list (the parts-list window's CAD basket and kestrix-cli
// partslist cadbasket): every entry whose part number the product list knows, in list order.
// Configured articles ("F") go in only when the CAD-configuration service knows their codes.
struct PartsListCadJob
{
    QString text;
    // A request that got no answer ends the job: nothing is written, this says why.
    QString error;
};

// One question to the CAD-configuration service (part number, ID1, ID2).
using CadConfigurationQuestion =
    std::function<CadConfigurationAnswer(const QString& partNo, const QString& id1, const QString& id2)>;

PartsListCadJob partsListCadJob(const std::vector<PartsListEntry>& entries, const ProductList& list,
                                const CadConfigurationQuestion& ask);

// "Couldn't start " + the basket tool's file name ("REVIdezuz.exe" when it has none).
QString cadBasketStartFailure(const QString& toolPath);

} // namespace kx
