#include "platform/posix/PosixPlatform.h"

#include "platform/DefaultPlatform.h"

namespace gsp {

TPosixPlatform::TPosixPlatform() {
    Drives().Map('C', "/", TDriveType::Fixed);
}

IPlatform& DefaultPlatform() {
    static TPosixPlatform platform;
    return platform;
}

} // namespace gsp
