/*
 * Answers system queries for a headless run from fixed data and injected functions. Named mutexes
 * share this object's set of held names: a mutex that finds its name free adds it and removes it
 * on release or destruction. A name marked with HoldMutex stays busy for the whole run.
 */
#include "platform/headless/HeadlessSystemInfo.h"

#include "base/TraceText.h"

#include <iterator>

namespace gsp {

class THeadlessMutex : public INamedMutex {
public:
    THeadlessMutex(THeadlessSystemInfo& platform, std::string name)
        : m_platform(platform), m_name(std::move(name)) {}
    ~THeadlessMutex() override { Release(); }
    THeadlessMutex(const THeadlessMutex&) = delete;
    THeadlessMutex& operator=(const THeadlessMutex&) = delete;

    bool TryWait() override {
        // An empty name is never busy and is acquired without being recorded, so it never blocks
        // another mutex.
        const bool busy = !m_name.empty() && m_platform.MutexHeld(m_name);
        if (!busy && !m_name.empty()) {
            m_platform.HoldMutex(m_name);
            m_owned = true;
        }
        if (m_platform.m_trace) {
            m_platform.m_trace("mutex " + QuoteTraceText(m_name) + " -> " +
                               (busy ? "busy" : "acquired"));
        }
        return !busy;
    }
    void Release() override {
        if (m_owned) {
            // Only the owner erases the name, so releasing a mutex that found its name busy leaves
            // the other holder's claim.
            m_platform.m_held.erase(m_name);
            m_owned = false;
        }
    }

private:
    THeadlessSystemInfo& m_platform;
    std::string m_name;
    bool m_owned = false;
};

THeadlessSystemInfo::THeadlessSystemInfo(ClockFn clock, TraceFn trace)
    : m_clock(std::move(clock)), m_trace(std::move(trace)) {}

std::uint32_t THeadlessSystemInfo::TickCount() {
    // The cast keeps the low 32 bits of the virtual clock, so it wraps at 2^32 ms as the real
    // counter does; with no clock it stays 0.
    return static_cast<std::uint32_t>(m_clock ? m_clock() : 0);
}

std::unique_ptr<INamedMutex> THeadlessSystemInfo::CreateNamedMutex(const std::string& name) {
    return std::make_unique<THeadlessMutex>(*this, name);
}

std::string THeadlessSystemInfo::SpecialFolder(int kind) {
    static const char* const folders[] = {
        "C:\\Windows\\",
        "C:\\Windows\\System32\\",
        "C:\\Windows\\System32\\",
        "C:\\Users\\User\\Desktop\\",
        "C:\\Windows\\Fonts\\",
        "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Network Shortcuts\\",
        "C:\\Users\\User\\Documents\\",
        "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\",
        "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\",
        "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Recent\\",
        "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\SendTo\\",
        "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\",
        "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start "
        "Menu\\Programs\\Startup\\",
        "C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Templates\\",
        "C:\\Users\\User\\AppData\\Local\\Temp\\",
        "C:\\Program Files\\",
        "C:\\Users\\User\\AppData\\Roaming\\",
        "C:\\Users\\User\\AppData\\Local\\",
        "C:\\ProgramData\\",
    };
    // The table holds 19 entries, kinds 0 to 18; any other kind gets an empty path.
    if (kind < 0 || kind >= static_cast<int>(std::size(folders))) {
        return {};
    }
    return folders[kind];
}

} // namespace gsp
