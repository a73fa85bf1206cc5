/*
 * Walks a folder tree depth-first with an explicit stack of frames, one per folder being listed.
 * Each frame holds the folder's path, its listing (taken once, on entry) and the index of the next
 * entry to visit. Entering a subfolder pushes a frame, so all of its entries are visited before
 * the parent's next one, and a frame is popped when its entries run out.
 */
#include "applications/FolderWalk.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <vector>

namespace gsp {

namespace {

struct TFrame {
    std::string Folder;
    std::vector<TDirEntry> Entries;
    std::size_t Next = 0;
};

} // namespace

bool TFolderWalk::Walk(std::string folder) const {
    IFileSystem& files = Platform().Files();
    std::vector<TFrame> stack;
    const auto enter = [&](std::string path) {
        if (path.empty() || path.back() != '\\') {
            path += '\\';
        }
        // "*.*" must fit the limit too, as the system's listing call needs it.
        if (path.size() + 3 >= kMaxPath || (SkipFolder && SkipFolder(path))) {
            return;
        }
        std::vector<TDirEntry> entries = files.FindFiles(path + "*.*");
        stack.push_back({std::move(path), std::move(entries), 0});
    };
    enter(std::move(folder));
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        if (frame.Next >= frame.Entries.size()) {
            stack.pop_back();
            continue;
        }
        const TDirEntry& entry = frame.Entries[frame.Next++];
        if (entry.Name == "." || entry.Name == "..") {
            continue;
        }
        if (entry.IsDirectory) {
            if (!entry.IsLink) {
                enter(frame.Folder + entry.Name); // may reallocate the stack: frame is stale now
            }
            continue;
        }
        // Only files reach OnFile; without OnFile the walk never stops early and returns false.
        if (OnFile && OnFile(frame.Folder, entry.Name)) {
            return true;
        }
    }
    return false;
}

} // namespace gsp
