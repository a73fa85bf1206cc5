#pragma once

namespace gsp {

// Fills the interpreter's command and property tables with every command word
// and every object kind's methods and properties that the launcher is made of.
// Each subsystem has its own Register function; this list names them all, once.
// Calling it again does nothing.
void RegisterObjectKinds();

} // namespace gsp
