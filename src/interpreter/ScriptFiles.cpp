/*
 * Resolves a script's file reference and opens it either as a plain file or as a member of a
 * compound file.
 */
#include "interpreter/ScriptFiles.h"

#include "interpreter/Interpreter.h"
#include "platform/Platform.h"
#include "presentation/ReadStream.h"
#include "storage/SimpleCompoundFileSystem.h"

namespace gsp {

std::unique_ptr<TStream> OpenScriptFile(const TInterpreter& interpreter,
                                        const std::string& reference) {
    const auto resolved = interpreter.ResolveScriptPath(reference);
    if (resolved.IsPlainFile) {
        return OpenReadStream(resolved.Path);
    }
    // The compound reader gets the container's host path, the container reference as resolved and
    // the member path.
    return std::make_unique<TCompoundReaderStream>(Platform().Files().HostPath(resolved.Container),
                                                   resolved.Container, resolved.Path);
}

} // namespace gsp
