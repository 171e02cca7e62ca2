/*
 * SystemClock answers now() with Qt's current local date and time.
 */
#include "support/clock.h"

namespace velmora {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace velmora
