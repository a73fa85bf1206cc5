#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace gsp::test {

// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        static int counter = 0;
        // A folder left by an earlier process of the same id that could not be
        // removed (too deep for Windows, say) is passed over.
        std::error_code ec;
        do {
            m_path =
                std::filesystem::temp_directory_path() /
                ("gsp-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
            std::filesystem::remove_all(m_path, ec);
        } while (std::filesystem::exists(m_path, ec));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
#ifdef _WIN32
        if (ec) {
            // Paths beyond MAX_PATH are reached through the "\\?\" form.
            std::filesystem::remove_all(L"\\\\?\\" + std::filesystem::absolute(m_path).wstring(),
                                        ec);
        }
#endif
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const {
        return m_path;
    }
    std::string operator/(const std::string& relative) const {
        return (m_path / relative).string();
    }

    // Creates the file (and the folders above it) holding Content.
    void File(const std::string& relative, const std::string& content = {}) const {
        const auto path = m_path / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    void Folder(const std::string& relative) const {
        std::filesystem::create_directories(m_path / relative);
    }

private:
    std::filesystem::path m_path;
};

} // namespace gsp::test
