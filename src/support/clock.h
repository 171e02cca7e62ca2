// Velmora — the time the core asks for, replaceable by a fixed clock in tests.
#pragma once

#include <QDateTime>

namespace velmora {

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace velmora
