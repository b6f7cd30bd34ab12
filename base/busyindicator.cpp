/*
 * Keeps one global indicator pointer, and each BusyScope pairs one begin with one end on it.
 */
#include "base/busyindicator.h"

namespace kx {

namespace {
BusyIndicator* g_busyIndicator = nullptr;
} // namespace

void setBusyIndicator(BusyIndicator* indicator)
{
    g_busyIndicator = indicator;
}

// The pointer is captured here, so the destructor ends the indicator that began even if
// setBusyIndicator changes it meanwhile.
BusyScope::BusyScope() : m_indicator(g_busyIndicator)
{
    if (m_indicator)
        m_indicator->begin();
}

BusyScope::~BusyScope()
{
    if (m_indicator)
        m_indicator->end();
}

} // namespace kx
