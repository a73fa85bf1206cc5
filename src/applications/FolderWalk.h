#pragma once

#include <functional>
#include <string>

namespace gsp {

// Depth-first walk of a folder tree through the platform's file system, in the
// order in which the file system lists each folder: a subfolder is walked as soon
// as it is met. The walk keeps its own stack, so a deep tree costs no call depth.
//
// Skipped without a word: folders that cannot be listed, folder links (symbolic
// links, junctions; following them could loop for ever) and folders whose path
// is too long for the system's 260-character limit (which also bounds the depth).
class TFolderWalk {
public:
    static constexpr std::size_t kMaxPath = 260;

    // Told each file: its folder (ending in "\") and its name. True stops the walk.
    std::function<bool(const std::string& folder, const std::string& name)> OnFile;
    // Asked before a folder (ending in "\") is listed; true skips it.
    std::function<bool(const std::string& folder)> SkipFolder;

    // Walks Folder ("\" is added when missing). True when OnFile stopped the walk.
    bool Walk(std::string folder) const;
};

} // namespace gsp
