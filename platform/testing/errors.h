// SPDX-License-Identifier: MIT
#pragma once

#include "platform/error.h"

#include <QString>

#include <functional>

namespace platform::testing {

// The message of the platform::Error the action throws; empty when it throws none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const platform::Error &error) {
        return error.message();
    }
    return {};
}

} // namespace platform::testing
