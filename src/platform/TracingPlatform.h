#pragma once

#include "platform/Platform.h"

#include <functional>
#include <string>

namespace gsp {

// A platform that reports the effects of another to a trace, in the words of the
// headless trace: every process start ("process ... -> ok|failed"), the end of a
// waited process ("exited"), every shell call ("shell ... -> RESULT"), and sound
// output ("sound play BYTES", "sound purge"). Everything else goes straight to the
// inner platform, which must outlive this one. Desktop runs with --trace use it.
class TTracingPlatform : public IPlatform {
public:
    using TraceFn = std::function<void(const std::string&)>;
    TTracingPlatform(IPlatform& inner, TraceFn trace);

    IFileSystem& Files() override { return m_inner.Files(); }
    ISystemInfo& System() override { return m_inner.System(); }
    IProcesses& Processes() override { return m_processes; }
    IIniFiles& Ini() override { return m_inner.Ini(); }
    IShortcuts& Shortcuts() override { return m_inner.Shortcuts(); }
    ISound& Sound() override { return m_sound; }

private:
    class TProcesses : public IProcesses {
    public:
        TProcesses(IProcesses& inner, const TraceFn& trace) : m_inner(inner), m_trace(trace) {}
        std::unique_ptr<IProcess> Start(const std::string& program, const std::string& commandLine,
                                        const std::string& workingFolder) override;
        int ShellExecute(const std::string& verb, const std::string& file,
                         const std::string& parameters, const std::string& directory,
                         int show) override;

    private:
        IProcesses& m_inner;
        const TraceFn& m_trace;
    };
    class TSound : public ISound {
    public:
        TSound(ISound& inner, const TraceFn& trace) : m_inner(inner), m_trace(trace) {}
        bool Play(const std::vector<std::uint8_t>& wave) override;
        void Purge() override;

    private:
        ISound& m_inner;
        const TraceFn& m_trace;
    };

    IPlatform& m_inner;
    TraceFn m_trace;
    TProcesses m_processes;
    TSound m_sound;
};

} // namespace gsp
