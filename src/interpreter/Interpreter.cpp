/*
 * Holds a loaded script's procedures and every named object in one registry, and runs procedures
 * statement by statement. Loading splits the text into procedures at bracketed header lines.
 * Register, Dispose and ClearObjects decide which objects are owned here and which are windows
 * released through the form. They also decide when an owned object is freed: during a running call
 * it waits in the graveyard, otherwise it goes at once. The class also guards a launcher with a
 * named mutex, runs its closing procedure, and turns script path references into files or
 * container entries.
 */
#include "interpreter/Interpreter.h"

#include "framework/Application.h"
#include "framework/Form.h"
#include "interpreter/ScriptText.h"
#include "platform/PathText.h"
#include "platform/Platform.h"

#include <algorithm>
#include <string_view>

namespace gsp {

namespace {

// Counts the running calls of one kind for as long as a call lasts.
class TCountScope {
public:
    // Counts only when Counts is true, so one scope type serves calls of any kind.
    TCountScope(int& count, bool counts) : m_count(count), m_counts(counts) {
        if (m_counts) {
            ++m_count;
        }
    }
    ~TCountScope() {
        if (m_counts) {
            --m_count;
        }
    }
    TCountScope(const TCountScope&) = delete;
    TCountScope& operator=(const TCountScope&) = delete;

private:
    int& m_count;
    bool m_counts;
};

constexpr std::string_view kLauncherClose = "Launcher_Close";

} // namespace

TInterpreter::TInterpreter() = default;

TInterpreter::~TInterpreter() {
    // The mutex goes first, and the depth is zeroed so that ClearObjects frees owned objects at
    // once instead of parking them in the graveyard.
    LauncherMutex.reset();
    m_callDepth = 0;
    ClearObjects();
}

void TInterpreter::LoadScript(const std::string& fileName) {
    // The registry is emptied before the file is read, and LoadScriptText empties it again.
    ClearObjects();
    LoadScriptText(Platform().Files().ReadWholeFile(fileName), fileName);
}

void TInterpreter::LoadScriptText(std::string text, const std::string& fileName) {
    ClearObjects();
    // All procedures share these lines and reach their own through FirstLine and LineCount.
    auto lines = std::make_shared<const TScriptLines>(std::move(text));
    FileName = fileName;
    ParseProcedures(lines);
}

void TInterpreter::ParseProcedures(const std::shared_ptr<const TScriptLines>& lines) {
    TScriptProcedure* current = nullptr;
    const std::int32_t count = lines->Count();
    for (std::int32_t index = 0; index < count; ++index) {
        // Blanks are trimmed before the comment is cut, so a blank between "]" and
        // "//" leaves the line no header.
        std::string_view line = lines->Line(index);
        const auto first = line.find_first_not_of(' ');
        if (first == std::string_view::npos) {
            continue;
        }
        line = line.substr(first, line.find_last_not_of(' ') + 1 - first);
        line = line.substr(0, line.find("//"));
        // Only a line of the form [Name] is a header; [] gives a procedure with an empty name.
        if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
            continue;
        }
        if (current != nullptr) {
            current->LineCount = index - current->FirstLine;
        }
        current = new TScriptProcedure(*this, lines, index + 1,
                                       std::string(line.substr(1, line.size() - 2)));
        Register(current->Name, current);
    }
    if (current != nullptr) {
        current->LineCount = count - current->FirstLine;
    }
}

TScriptProcedure* TInterpreter::FindProcedure(std::string_view name) const {
    // Null when the name is unknown or names something that is not a procedure.
    return dynamic_cast<TScriptProcedure*>(m_objects.Find(name));
}

void TInterpreter::Register(const std::string& name, TObject* object, TOwnership ownership) {
    // Registry objects are owned here through m_owned, and windows are only listed for Dispose to
    // release. Any other ownership adds nothing but the name.
    if (ownership == TOwnership::Registry) {
        m_owned.emplace(object, std::unique_ptr<TObject>(object));
    } else if (ownership == TOwnership::Window) {
        m_windows.push_back(object);
    }
    // The object the entry referred to before stays alive, unreachable, until the
    // registry is cleared: running code or a view may still use it.
    m_objects.Put(name, object);
}

void TInterpreter::Dispose(TObject* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* form = dynamic_cast<TForm*>(object)) {
        std::erase(m_windows, object);
        form->Release();
        return;
    }
    const auto it = m_owned.find(object);
    if (it == m_owned.end()) {
        return; // a graphic: it goes with its view
    }
    std::unique_ptr<TObject> owned = std::move(it->second);
    m_owned.erase(it);
    // While a call runs, the object may be the running code or still in use by it, so it waits in
    // the graveyard; otherwise Owned frees it when this function returns.
    if (m_callDepth > 0) {
        m_graveyard.push_back(std::move(owned));
    }
}

void TInterpreter::FlushGraveyard() {
    // Freeing may run code that disposes of more; loop until nothing is left.
    while (!m_graveyard.empty()) {
        // Moved out first so that destructors that dispose of more objects append to a fresh
        // graveyard instead of the vector being cleared.
        auto dead = std::move(m_graveyard);
        m_graveyard.clear();
        dead.clear();
    }
}

void TInterpreter::DeleteObject(std::string_view name) {
    Dispose(m_objects.Remove(name));
}

void TInterpreter::ClearObjects() {
    // Windows first, then everything else, in registry order.
    std::vector<std::string> windows;
    // Names are collected first because DeleteObject changes the registry being walked.
    for (const auto& [name, object] : m_objects.Entries()) {
        if (dynamic_cast<TForm*>(object) != nullptr) {
            windows.push_back(name);
        }
    }
    for (const std::string& name : windows) {
        DeleteObject(name);
    }
    // Windows whose name another object took over.
    const std::vector<TObject*> unnamedWindows = std::move(m_windows);
    m_windows.clear();
    for (TObject* window : unnamedWindows) {
        Dispose(window);
    }
    while (!m_objects.Empty()) {
        // Each deletion changes the registry, so the first entry is fetched anew every time.
        DeleteObject(std::string(m_objects.Entries().begin()->first));
    }
    // Objects replaced under their name go with the rest.
    auto orphans = std::move(m_owned);
    m_owned.clear();
    // Owned objects no longer in the registry: during a call they go to the graveyard, otherwise
    // orphans.clear() frees them.
    for (auto& [object, owned] : orphans) {
        if (m_callDepth > 0) {
            m_graveyard.push_back(std::move(owned));
        }
    }
    orphans.clear();
    if (m_callDepth == 0) {
        FlushGraveyard();
    }
}

bool TInterpreter::CallProcedure(TScriptProcedure* proc, bool topLevel) {
    // A missing procedure counts as run.
    if (proc == nullptr) {
        return true;
    }
    if (TraceCalls) {
        Application().Trace("call " + proc->Name);
    }
    std::int32_t position = 0;
    {
        const TCallScope scope(*this);
        const TCountScope closing(m_launcherCloseRunning, SameName(proc->Name, kLauncherClose));
        // ExecuteStatement returns the next position. A negative one ends the call as failed, and
        // reaching LineCount ends it normally. Termination or a stop request also ends it between
        // statements.
        while (position >= 0 && position < proc->LineCount && !Application().Terminated() &&
               !StopRequested) {
            position = proc->ExecuteStatement(position);
            ++StatementsExecuted;
        }
        // Only the outermost call handles the stop. Nested calls return with the flag still set,
        // so every caller's loop ends too, and the top-level call runs OnStop and clears the flag.
        if (StopRequested && topLevel) {
            if (TraceCalls) {
                Application().Trace("stop");
            }
            if (OnStop) {
                OnStop(*this);
            }
            StopRequested = false;
        }
    }
    // True after a normal end and also after a stop; false only after a negative position.
    return position >= 0;
}

void TInterpreter::CloseLauncher() {
    // While "Launcher_Close" runs, however it was called, the command only requests
    // the stop: running the procedure again would repeat without end.
    if (m_launcherCloseRunning == 0) {
        // Not top level, so a stop requested inside it stays set. A script without the procedure
        // gets only the stop.
        CallProcedure(FindProcedure(kLauncherClose), false);
    }
    StopRequested = true;
}

void TInterpreter::SetLauncherID(const std::string& id) {
    // Strips bytes up to 32 (blanks and control characters) from both ends: " ab " ends as
    // KESTRELIDAB after the prefix and upper-casing.
    std::string trimmed = id;
    const auto first = std::find_if(trimmed.begin(), trimmed.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > 32; });
    trimmed.erase(trimmed.begin(), first);
    while (!trimmed.empty() && static_cast<unsigned char>(trimmed.back()) <= 32) {
        trimmed.pop_back();
    }
    std::string name = "KestrelID" + trimmed;
    std::erase(name, '\\');
    // Backslashes are removed and the length is capped before upper-casing.
    if (name.size() > kMaxMutexNameLength) {
        name.resize(kMaxMutexNameLength);
    }
    name = UpperAscii(name);
    // The same ID again keeps the mutex already held.
    if (LauncherMutex && LauncherMutex->MutexName() == name) {
        return;
    }
    LauncherMutex.reset();
    // An ID that is empty after trimming leaves the launcher without a mutex.
    if (name == "KESTRELID") {
        return;
    }
    try {
        LauncherMutex = std::make_unique<TMutex>(name);
        // When the mutex cannot be acquired, the launcher is closed.
        if (!LauncherMutex->TryAcquire()) {
            LauncherMutex.reset();
            CloseLauncher();
        }
    } catch (const std::exception&) {
        // Without a usable mutex the launcher simply runs unguarded.
        LauncherMutex.reset();
    }
}

// The script's folder with its trailing "\".
std::string TInterpreter::ScriptFolder() const {
    const auto slash = FileName.rfind('\\');
    // The backslash is kept: C:\Games\run.gsp gives C:\Games\, and a file name without one gives
    // an empty folder.
    return slash == std::string::npos ? std::string() : FileName.substr(0, slash + 1);
}

TInterpreter::TResolvedPath TInterpreter::ResolveScriptPath(const std::string& reference) const {
    TResolvedPath result{true, reference, {}};
    const auto colon = reference.find(':');
    // With no colon, the reference is relative to the script's folder.
    if (colon == std::string::npos) {
        result.Path = ScriptFolder() + reference;
    } else if (colon == 0) {
        // The drive part of the program's path: "X:" or "\\server\share".
        std::string drive;
        // With ProgramPath D:\App\run.exe, :\Data\a.bmp becomes D:\Data\a.bmp; with
        // \\srv\share\run.exe the prefix is \\srv\share.
        if (ProgramPath.size() >= 2 && ProgramPath[1] == ':') {
            drive = ProgramPath.substr(0, 2);
        } else if (ProgramPath.rfind("\\\\", 0) == 0) {
            const auto share = ProgramPath.find('\\', 2);
            const auto end = share == std::string::npos ? share : ProgramPath.find('\\', share + 1);
            drive = ProgramPath.substr(0, end);
        }
        result.Path = drive + reference.substr(1);
    } else if (colon > 1) {
        // A colon after the second character names a container beside the script: pack.dat:a.bmp
        // gives container <folder>pack.dat and path a.bmp.
        result.IsPlainFile = false;
        result.Container = ScriptFolder() + reference.substr(0, colon);
        result.Path = reference.substr(colon + 1);
    }
    // A colon at index 1, as in C:\a.bmp, leaves the reference as a plain file path, unchanged.
    return result;
}

} // namespace gsp
