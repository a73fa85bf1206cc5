// The desktop backend of builds that have none: only headless runs work.
// FIXME: the Win32 backend is not written yet; its builds use this.

#include "framework/DesktopBackend.h"

namespace gsp {

std::unique_ptr<IFrameworkBackend> CreateDesktopBackend() {
    return nullptr;
}

} // namespace gsp
