/*
 * Wraps a named system mutex handle with an ownership flag, so TryAcquire and Release act on the
 * handle only when ownership changes, and the destructor releases only what this object holds.
 */
#include "platform/Mutex.h"

namespace gsp {

TMutex::TMutex(const std::string& name)
    : m_name(name), m_handle(Platform().System().CreateNamedMutex(name)) {}

TMutex::~TMutex() {
    SetOwned(false);
}

bool TMutex::TryAcquire() {
    if (m_owned) {
        return true;
    }
    if (m_handle->TryWait()) {
        m_owned = true;
    }
    return m_owned;
}

void TMutex::Release() {
    if (m_owned) {
        m_handle->Release();
        m_owned = false;
    }
}

void TMutex::SetOwned(bool value) {
    if (!value) {
        Release();
    } else if (!TryAcquire()) {
        throw ECantGetMutexOwnership();
    }
}

} // namespace gsp
