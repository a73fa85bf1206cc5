#pragma once

namespace gsp {

class TCommandTables;
class TPropertyTables;

// Registers the window, graphic, hotspot, animation and scroll-list kinds: the
// commands that create them (NEWWINDOW, NEWGRAPHIC, NEWHOTSPOT, NEWANIMATION,
// NEWSCROLLTOLIST), the methods of windows, graphics and scroll lists, and their
// property rows.
void RegisterWindowKinds(TCommandTables& commands, TPropertyTables& properties);

} // namespace gsp
