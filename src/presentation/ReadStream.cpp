/*
 * Maps a platform path to a host file and opens it for reading, turning a missing file and an open
 * failure into EFileError.
 */
#include "presentation/ReadStream.h"

#include "base/Exception.h"
#include "platform/Platform.h"

#include <filesystem>

namespace gsp {

std::unique_ptr<TStream> OpenReadStream(const std::string& path) {
    const std::string host = Platform().Files().HostPath(path);
    std::error_code ec;
    // An empty host path or a filesystem error counts as a missing file.
    if (host.empty() || !std::filesystem::is_regular_file(host, ec)) {
        throw EFileError("Cannot open file \"" + path +
                         "\". The system cannot find the file specified");
    }
    try {
        return std::make_unique<TFileStream>(host, path);
    } catch (const EFileError&) {
        throw EFileError("Cannot open file \"" + path + "\". Access is denied");
    }
}

} // namespace gsp
