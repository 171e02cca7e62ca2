// Velmora — running one step of a command under a guard.
#pragma once

#include "support/errors.h"

#include <QString>

#include <exception>
#include <optional>

namespace velmora {

// Runs the step; a failure that carries a message is caught and its text returned, so that the
// caller reports it with its own tag and goes on. What the step changed before failing stays.
template <typename Step>
std::optional<QString> guarded(Step &&step)
{
    try {
        step();
        return std::nullopt;
    } catch (const VelmoraError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
}

} // namespace velmora
