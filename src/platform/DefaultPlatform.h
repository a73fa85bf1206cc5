#pragma once

namespace gsp {

class IPlatform;

// The host's own platform (POSIX or Win32), made on first use.
IPlatform& DefaultPlatform();

} // namespace gsp
