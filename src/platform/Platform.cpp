/*
 * Keeps the active platform as an unowned pointer. Platform() falls back to DefaultPlatform()
 * while none is set, so SetPlatform(nullptr) restores the default.
 */
#include "platform/Platform.h"

#include "platform/DefaultPlatform.h"

namespace gsp {

namespace {
IPlatform* g_platform = nullptr;
}

IPlatform& Platform() {
    if (g_platform == nullptr) {
        return DefaultPlatform();
    }
    return *g_platform;
}

void SetPlatform(IPlatform* platform) {
    g_platform = platform;
}

bool FileExistsNotFolder(const std::string& path) {
    const auto found = Platform().Files().FindFiles(path);
    return !found.empty() && !found.front().IsDirectory;
}

} // namespace gsp
