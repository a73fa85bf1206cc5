#pragma once

namespace gsp {

class TCommandTables;

// Dialogs, title, closing and minimising the launcher, ENDIF.
void RegisterGeneralCommands(TCommandTables& tables);
// INC, DEC, ADD, SUB, MULT, DIV, MOD and their synonyms.
void RegisterArithmeticCommands(TCommandTables& tables);

} // namespace gsp
