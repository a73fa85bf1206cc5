#pragma once

namespace gsp {

class TCommandTables;
class TPropertyTables;

// Fills the command and property tables with every command word and every
// object kind's methods and properties. Each kind's file has its own Register
// function; this list names them all, once.
void RegisterObjectKinds(TCommandTables& commands, TPropertyTables& properties);

} // namespace gsp
