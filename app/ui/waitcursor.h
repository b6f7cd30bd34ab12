#pragma once

#include "base/busyindicator.h"

#include <QApplication>

namespace kx {

// Shows the wait cursor while a web-service call runs; nested calls stack.
class WaitCursorIndicator final : public BusyIndicator
{
public:
    void begin() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void end() override { QApplication::restoreOverrideCursor(); }
};

} // namespace kx
