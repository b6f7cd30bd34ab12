#pragma once

#include <QString>

namespace kx {

class ProductList;
struct ProductRow;

// The product-list row of a part number or type code, as the parts list looks entries up: one
// leading "'", "-" and '"' are dropped; a whole number is matched against part numbers, anything
// else upper-cased against non-empty type codes. Walks every row in display order, made
// children included, and skips group headings and accessory children. No filters apply.
const ProductRow* findProductRow(const ProductList& list, QString text);

} // namespace kx
