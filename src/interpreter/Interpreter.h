#pragma once

#include "interpreter/Registry.h"
#include "interpreter/ScriptProcedure.h"
#include "platform/Mutex.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gsp {

// The one interpreter: the loaded script, the registry of every named script
// object, and the stop machinery. Objects removed from the registry while a
// procedure runs are kept alive until the outermost running call returns, so
// that nothing a running call uses is freed under it.
class TInterpreter {
public:
    // Nesting of procedure calls beyond this ends the chain with a script error.
    static constexpr int kMaxCallDepth = 1000;
    // The single-instance mutex name ("KestrelID" and the ID) is cut to this many
    // characters. Every launcher that guards the same disc must derive the same
    // name from the same ID, so the length can never change; it also keeps the
    // name well inside the 260 characters Windows allows for an object name.
    static constexpr std::size_t kMaxMutexNameLength = 114;

    TInterpreter();
    ~TInterpreter();
    TInterpreter(const TInterpreter&) = delete;
    TInterpreter& operator=(const TInterpreter&) = delete;

    bool StopRequested = false;
    std::function<void(TInterpreter&)> OnStop;
    std::unique_ptr<TMutex> LauncherMutex;
    std::string FileName;

    // Clears the registry, reads the script file (Windows-form path) and builds
    // its procedures. A read error propagates as an exception.
    void LoadScript(const std::string& fileName);
    // Loads script text directly (FileName names it for path resolution). The
    // text is kept once, as it is; lines are views into it.
    void LoadScriptText(std::string text, const std::string& fileName);

    TObject* FindObject(std::string_view name) const { return m_objects.Find(name); }
    // The registry in name order, for lookups that walk it (a window finds its
    // hotspot objects there).
    const TRegistry& Objects() const { return m_objects; }
    TScriptProcedure* FindProcedure(std::string_view name) const;

    // Who disposes of a registered object: the registry (freed when its entry
    // goes), the application (a window form, released when its entry goes), or its
    // own owner (a graphic, owned by its sprite view).
    enum class TOwnership { Registry, Window, Foreign };
    // Registers Object under Name. An object that the name referred to before
    // stays alive, unreachable, until the registry is cleared.
    void Register(const std::string& name, TObject* object,
                  TOwnership ownership = TOwnership::Registry);
    void DeleteObject(std::string_view name);
    void ClearObjects();

    // Runs a procedure (null: nothing runs, success). False when an error ended it
    // or a procedure it called.
    bool CallProcedure(TScriptProcedure* proc, bool topLevel);
    int CallDepth() const { return m_callDepth; }

    void CloseLauncher();
    void SetLauncherID(const std::string& id);

    struct TResolvedPath {
        bool IsPlainFile = true;
        std::string Path;
        std::string Container;
    };
    // Turns a file reference of the script into a path or a compound-file member.
    TResolvedPath ResolveScriptPath(const std::string& reference) const;
    // The launcher's own full path (Windows form), used for ":" references.
    std::string ProgramPath;

    // Report each procedure start to the application's trace.
    bool TraceCalls = false;
    // Statements run since the interpreter was made (for benchmarks and tests).
    std::uint64_t StatementsExecuted = 0;
    // Body lines read from the script text since the interpreter was made: running
    // a line reads it, and matching the IF blocks of a procedure reads each of its
    // lines once (for benchmarks and tests).
    std::uint64_t LinesRead = 0;

private:
    // Counts a running call; when the outermost one returns, what was disposed of
    // meanwhile is freed.
    class TCallScope {
    public:
        explicit TCallScope(TInterpreter& interpreter) : m_interpreter(interpreter) {
            ++m_interpreter.m_callDepth;
        }
        ~TCallScope() {
            if (--m_interpreter.m_callDepth == 0) {
                m_interpreter.FlushGraveyard();
            }
        }
        TCallScope(const TCallScope&) = delete;
        TCallScope& operator=(const TCallScope&) = delete;

    private:
        TInterpreter& m_interpreter;
    };

    std::string ScriptFolder() const;
    void ParseProcedures(const std::shared_ptr<const TScriptLines>& lines);
    void Dispose(TObject* object);
    void FlushGraveyard();

    TRegistry m_objects;
    std::unordered_map<TObject*, std::unique_ptr<TObject>> m_owned; // held now or before
    // Window forms registered now or before and not yet released: a window whose
    // name was taken over by another object is still released when the registry
    // is cleared.
    std::vector<TObject*> m_windows;
    std::vector<std::unique_ptr<TObject>> m_graveyard; // freed once no call runs
    int m_callDepth = 0;
    int m_launcherCloseRunning = 0; // running calls of "Launcher_Close"
};

} // namespace gsp
