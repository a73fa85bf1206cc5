#pragma once

#include <string>

namespace gsp {

// Private-profile (INI) files kept in the Windows folder. FileName is a bare file
// name ("Wrenfold.ini"); a name with a folder part in it is refused (reads give the
// default, writes fail). Section and key names compare without regard to case.
// Each call opens the file and closes it again; nothing is cached.
class IIniFiles {
public:
    virtual ~IIniFiles() = default;
    // The trimmed value, or DefaultValue when the file, the section or the key is
    // missing or cannot be read.
    virtual std::string ReadString(const std::string& fileName, const std::string& section,
                                   const std::string& key, const std::string& defaultValue) = 0;
    // Sets the value, creating the file, section or key as needed and keeping every
    // other line of the file as it was. The file is replaced atomically: after a
    // crash it holds either the old or the new text. False when it could not be
    // written (the file is then unchanged).
    virtual bool WriteString(const std::string& fileName, const std::string& section,
                             const std::string& key, const std::string& value) = 0;
};

} // namespace gsp
