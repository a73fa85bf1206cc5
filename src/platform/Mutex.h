#pragma once

#include "base/Exception.h"
#include "platform/Platform.h"

#include <memory>
#include <string>

namespace gsp {

class EMutexError : public Exception {
public:
    using Exception::Exception;
};

class ECantGetMutexOwnership : public EMutexError {
public:
    ECantGetMutexOwnership() : EMutexError("Couldn't gain ownership of Mutex") {}
};

// A named system mutex that one running launcher holds so that another notices.
// Construction creates (or opens) it without owning it; destruction releases it.
class TMutex {
public:
    // Throws EOSError when the system cannot create the mutex.
    explicit TMutex(const std::string& name);
    ~TMutex();
    TMutex(const TMutex&) = delete;
    TMutex& operator=(const TMutex&) = delete;

    const std::string& MutexName() const { return m_name; }
    bool Owned() const { return m_owned; }

    // Takes ownership without waiting. True when owned already, or when the mutex
    // was free or abandoned by a holder that died.
    bool TryAcquire();
    void Release();
    // False releases; true acquires or throws ECantGetMutexOwnership.
    void SetOwned(bool value);

private:
    std::string m_name;
    std::unique_ptr<INamedMutex> m_handle;
    bool m_owned = false;
};

} // namespace gsp
