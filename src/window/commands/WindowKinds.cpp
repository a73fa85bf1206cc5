/*
 * Registers the window, graphic, hot-spot and animation commands in turn; only the first two also
 * receive the property tables.
 */
#include "window/WindowKinds.h"

#include "window/commands/KindTables.h"

namespace gsp {

void RegisterWindowKinds(TCommandTables& commands, TPropertyTables& properties) {
    RegisterWindowCommands(commands, properties);
    RegisterGraphicCommands(commands, properties);
    RegisterHotSpotCommands(commands);
    RegisterAnimationCommands(commands);
}

} // namespace gsp
