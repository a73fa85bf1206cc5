#pragma once

namespace gsp {

class TCommandTables;
class TPropertyTables;

// Registers the window, graphic, hotspot and animation kinds: the commands that
// create them (NEWWINDOW, NEWGRAPHIC, NEWHOTSPOT, NEWANIMATION), the methods of
// windows and graphics, and their property rows.
void RegisterWindowKinds(TCommandTables& commands, TPropertyTables& properties);

} // namespace gsp
