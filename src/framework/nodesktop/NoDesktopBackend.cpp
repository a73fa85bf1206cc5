// The desktop backend of builds that have none: only headless runs work.
// FIXME: the GTK and Win32 backends are not written yet; their builds use this.

#include "framework/DesktopBackend.h"

namespace gsp {

std::unique_ptr<IFrameworkBackend> CreateDesktopBackend() {
    return nullptr;
}

} // namespace gsp
