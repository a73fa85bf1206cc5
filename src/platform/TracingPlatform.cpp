/*
 * Wraps the process and sound services of another platform so that each effect and its outcome are
 * sent to the trace after the inner call returns. A started process is wrapped again, so that its
 * exit is reported on the first wait.
 */
#include "platform/TracingPlatform.h"

#include "platform/EffectTraceLines.h"

namespace gsp {

namespace {

// A started process whose end is reported once, when it is first waited for.
class TTracedProcess : public IProcess {
public:
    TTracedProcess(std::unique_ptr<IProcess> inner, std::string program,
                   const TTracingPlatform::TraceFn& trace)
        : m_inner(std::move(inner)), m_program(std::move(program)), m_trace(trace) {}

    std::uint32_t Wait() override {
        const std::uint32_t code = m_inner->Wait();
        // Later waits return the code without a second exit line.
        if (!m_waited) {
            m_waited = true;
            m_trace(ExitedTraceLine(m_program, code));
        }
        return code;
    }

private:
    std::unique_ptr<IProcess> m_inner;
    std::string m_program;
    const TTracingPlatform::TraceFn& m_trace;
    bool m_waited = false;
};

} // namespace

// m_trace is declared, and so built, before m_processes and m_sound, which keep a reference to it.
TTracingPlatform::TTracingPlatform(IPlatform& inner, TraceFn trace)
    : m_inner(inner), m_trace(std::move(trace)), m_processes(inner.Processes(), m_trace),
      m_sound(inner.Sound(), m_trace) {}

std::unique_ptr<IProcess> TTracingPlatform::TProcesses::Start(const std::string& program,
                                                              const std::string& commandLine,
                                                              const std::string& workingFolder) {
    std::unique_ptr<IProcess> process = m_inner.Start(program, commandLine, workingFolder);
    m_trace(ProcessTraceLine(program, commandLine, workingFolder, process != nullptr));
    // A failed start is traced as failed and returned as null, not wrapped.
    if (!process) {
        return nullptr;
    }
    return std::make_unique<TTracedProcess>(std::move(process), program, m_trace);
}

int TTracingPlatform::TProcesses::ShellExecute(const std::string& verb, const std::string& file,
                                               const std::string& parameters,
                                               const std::string& directory, int show) {
    const int result = m_inner.ShellExecute(verb, file, parameters, directory, show);
    m_trace(ShellTraceLine(verb, file, parameters, directory, show, result));
    return result;
}

bool TTracingPlatform::TSound::Play(const std::vector<std::uint8_t>& wave) {
    const bool played = m_inner.Play(wave);
    // Only a wave that the inner device accepted is traced; a purge is always traced.
    if (played) {
        m_trace(SoundPlayTraceLine(wave.size()));
    }
    return played;
}

void TTracingPlatform::TSound::Purge() {
    m_inner.Purge();
    m_trace(SoundPurgeTraceLine());
}

} // namespace gsp
