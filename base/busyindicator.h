#pragma once

namespace kx {

// Shows that the program is waiting (the wait cursor). The window sets it; the search and the
// service clients only call it, so no widget code lives below the window. Calls may nest.
class BusyIndicator
{
public:
    virtual ~BusyIndicator() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
};

// The indicator used by BusyScope; null (the default) shows nothing.
void setBusyIndicator(BusyIndicator* indicator);

// Holds the busy indication for its lifetime, so every path out of a command restores it.
class BusyScope
{
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyIndicator* m_indicator;
};

} // namespace kx
