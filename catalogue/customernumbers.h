#pragma once

#include <QStringList>

namespace kx {

// The lines of the first "Customers*.txt" of the data folder: one customer number, with any
// description, per line. Empty when there is no such file.
QStringList readCustomerNumbers(const QString& folder);

} // namespace kx
