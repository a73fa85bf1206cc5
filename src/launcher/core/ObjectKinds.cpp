/*
 * Registers the launcher's command words and window kinds into the interpreter's tables, guarded
 * so the work happens once.
 */
#include "launcher/core/ObjectKinds.h"

#include "interpreter/CommandExecutor.h"
#include "interpreter/Properties.h"
#include "interpreter/commands/Commands.h"
#include "window/WindowKinds.h"

namespace gsp {

void RegisterObjectKinds() {
    // A function-local static is initialised once, so later calls skip the registration.
    static const bool registered = [] {
        TCommandTables& commands = CommandTables();
        RegisterGeneralCommands(commands);
        RegisterArithmeticCommands(commands);
        RegisterWindowKinds(commands, PropertyTables());
        return true;
    }();
    (void)registered;
}

} // namespace gsp
