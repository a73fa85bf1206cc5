#pragma once

namespace gsp {

class TCommandTables;
class TPropertyTables;

// Dialogs, title, closing and minimising the launcher, ENDIF.
void RegisterGeneralCommands(TCommandTables& tables);
// INC, DEC, ADD, SUB, MULT, DIV, MOD and their synonyms.
void RegisterArithmeticCommands(TCommandTables& tables);
// Timers, stopwatches and sounds: the objects that need no window. Registers the
// three below.
void RegisterTimeAndSoundKinds(TCommandTables& commands, TPropertyTables& properties);
// NEWTIMER and the timer's properties.
void RegisterTimerCommands(TCommandTables& commands, TPropertyTables& properties);
// NEWSTOPWATCH, the stopwatch's methods and properties.
void RegisterStopwatchCommands(TCommandTables& commands, TPropertyTables& properties);
// NEWSOUND, STOPSOUNDS and the sound's methods.
void RegisterSoundCommands(TCommandTables& commands, TPropertyTables& properties);

} // namespace gsp
