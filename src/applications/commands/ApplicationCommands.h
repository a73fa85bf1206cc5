#pragma once

namespace gsp {

class TCommandTables;
class TPropertyTables;

// The script side of applications, installation and discs: NEWAPPLICATION and
// the application's methods and properties, SAVETOINI, LOADFROMINI,
// GETOSISVISTAORABOVE, OPENFILE, OPENFILEMAXIMIZED, RUNEXECUTABLEANDWAIT and the
// disc requests.
void RegisterApplicationKinds(TCommandTables& commands, TPropertyTables& properties);

// Parts of it, one per source file.
void RegisterApplicationObjects(TCommandTables& commands, TPropertyTables& properties);
void RegisterSystemCommands(TCommandTables& commands);

} // namespace gsp
