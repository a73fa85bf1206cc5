#pragma once

// The registration of each object kind of the window library, one per source
// file; RegisterWindowKinds calls them all.

#include "interpreter/CommandExecutor.h"
#include "interpreter/Properties.h"

#include <cstdint>

namespace gsp {

void RegisterWindowCommands(TCommandTables& commands, TPropertyTables& properties);
void RegisterGraphicCommands(TCommandTables& commands, TPropertyTables& properties);
void RegisterHotSpotCommands(TCommandTables& commands);
void RegisterAnimationCommands(TCommandTables& commands);

// A creating command's name: taken as written, but never empty (an empty name
// could not be referred to again).
inline bool UsableName(const std::string& name) {
    return !name.empty();
}

// Script integers wrap around like the 32-bit arithmetic scripts were written
// for, instead of overflowing.
inline std::int32_t Wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace gsp
