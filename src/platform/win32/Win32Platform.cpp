#include "platform/win32/Win32Platform.h"

#include "platform/DefaultPlatform.h"

namespace gsp {

IPlatform& DefaultPlatform() {
    static TWin32Platform platform;
    return platform;
}

} // namespace gsp
