#pragma once

#include "base/Exception.h"

namespace gsp {

// A system call failed; the message is the system's description of the error.
class EOSError : public Exception {
public:
    using Exception::Exception;
};

} // namespace gsp
