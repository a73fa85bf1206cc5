#include "interpreter/ScriptSound.h"

#include "base/Exception.h"
#include "interpreter/Interpreter.h"
#include "interpreter/ScriptFiles.h"
#include "platform/Platform.h"
#include "presentation/ReadStream.h"

#include <memory>

namespace gsp {

namespace {

// The whole stream; false when it is too large or ends early.
bool ReadAll(TStream& stream, std::vector<std::uint8_t>& data) {
    const std::uint64_t size = stream.Size() - stream.Position();
    if (size > TSound::kMaxWaveBytes) {
        return false;
    }
    data.resize(static_cast<std::size_t>(size));
    return stream.Read(data.data(), data.size()) == data.size();
}

} // namespace

TSound::~TSound() {
    Clear();
}

void TSound::Load(const TInterpreter& interpreter, const std::string& reference) {
    const auto resolved = interpreter.ResolveScriptPath(reference);
    if (resolved.IsPlainFile) {
        std::unique_ptr<TStream> file;
        try {
            file = OpenReadStream(resolved.Path);
        } catch (const std::exception&) {
            return; // a missing sound is no error: the launcher goes on silently
        }
        if (file->Size() > kMaxWaveBytes) {
            return;
        }
        Clear();
        std::vector<std::uint8_t> data;
        try {
            if (ReadAll(*file, data)) {
                WaveData = std::move(data);
            }
        } catch (const std::exception&) {
            // A read error leaves the sound empty rather than half loaded.
        }
        return;
    }
    const std::unique_ptr<TStream> member = OpenScriptFile(interpreter, reference);
    const auto tooLarge = [&reference] {
        return Exception("The sound \"" + reference + "\" is too large or could not be read");
    };
    if (member->Size() > kMaxWaveBytes) {
        throw tooLarge(); // before the old sound is touched
    }
    Clear();
    std::vector<std::uint8_t> data;
    if (!ReadAll(*member, data)) {
        throw tooLarge();
    }
    WaveData = std::move(data);
}

void TSound::Play() const {
    if (!WaveData.empty()) {
        Platform().Sound().Play(WaveData);
    }
}

void TSound::Clear() {
    if (WaveData.empty()) {
        return;
    }
    Platform().Sound().Purge();
    WaveData.clear();
    WaveData.shrink_to_fit();
}

} // namespace gsp
