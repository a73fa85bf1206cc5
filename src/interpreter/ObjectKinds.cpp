/*
 * Builds the command and property tables once, on first use, and hands them out through
 * CommandTables() and PropertyTables() defined here, both parts of one shared object.
 */
#include "interpreter/ObjectKinds.h"

#include "interpreter/CommandExecutor.h"
#include "interpreter/Properties.h"
#include "interpreter/commands/Commands.h"

namespace gsp {

void RegisterObjectKinds(TCommandTables& commands, TPropertyTables& properties) {
    RegisterGeneralCommands(commands);
    RegisterArithmeticCommands(commands);
    (void)properties;
}

namespace {

struct TAllTables {
    TCommandTables Commands;
    TPropertyTables Properties;
    TAllTables() { RegisterObjectKinds(Commands, Properties); }
};

TAllTables& AllTables() {
    // A function-local static, so the constructor fills both tables at the first call and every
    // later call returns the same tables.
    static TAllTables tables;
    return tables;
}

} // namespace

TCommandTables& CommandTables() {
    return AllTables().Commands;
}

TPropertyTables& PropertyTables() {
    return AllTables().Properties;
}

} // namespace gsp
