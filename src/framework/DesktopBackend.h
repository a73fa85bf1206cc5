#pragma once

#include "framework/Backend.h"

#include <memory>

namespace gsp {

// The desktop backend this build was made with (the GSP_DESKTOP_BACKEND choice of
// the build), ready to be installed with TApplication::SetBackend. Null when the
// build has no desktop backend; headless runs do not need one.
std::unique_ptr<IFrameworkBackend> CreateDesktopBackend();

} // namespace gsp
