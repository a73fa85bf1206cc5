// NEWANIMATION, and the graphic methods that play animations.

#include "base/Text.h"
#include "interpreter/Interpreter.h"
#include "presentation/Sprite.h"
#include "window/ScriptObjects.h"
#include "window/commands/KindTables.h"

#include <array>
#include <typeindex>

namespace gsp {

namespace {

// The word is compared after UpperAscii, so "pingpong" and "PingPong" both match. An unknown word
// returns false and leaves mode untouched.
bool ParseMode(const std::string& text, TAnimationMode& mode) {
    static constexpr std::array<std::pair<std::string_view, TAnimationMode>, 4> kModes{{
        {"NONE", TAnimationMode::None},
        {"FORWARD", TAnimationMode::Forward},
        {"BACKWARD", TAnimationMode::Backward},
        {"PINGPONG", TAnimationMode::PingPong},
    }};
    const std::string upper = UpperAscii(text);
    for (const auto& [word, value] : kModes) {
        if (upper == word) {
            mode = value;
            return true;
        }
    }
    return false;
}

// Parameters are the name, the graphic, the mode word, the loop start, then frame/duration pairs.
// The name must be non-empty and not already bound to an object.
TOutcome NewAnimation(TCommandCall& call) {
    if (call.Count() < 6) {
        return TOutcome::WrongCount;
    }
    const std::string& name = call.Name(0);
    if (!UsableName(name) || call.Interpreter.FindObject(name) != nullptr) {
        return TOutcome::WrongParameter;
    }
    // Registered before the checks: a later error leaves it registered with what
    // was set so far.
    auto* animation = new TScriptAnimation;
    animation->Name = name;
    call.Interpreter.Register(name, animation);

    // Stays null when parameter 1 is not a graphic, and the command fails with the animation
    // already registered.
    animation->Graphic = call.Object<TSprite>(1);
    if (animation->Graphic == nullptr) {
        return TOutcome::WrongParameter;
    }
    std::string modeText;
    TAnimationMode mode = TAnimationMode::None;
    if (!call.String(2, modeText) || !ParseMode(modeText, mode)) {
        return TOutcome::WrongParameter;
    }
    animation->SetMode(mode);
    std::int32_t loopStart = 0;
    if (!call.Number(3, loopStart)) {
        return TOutcome::WrongParameter;
    }
    // The loop start is 1-based in the script and stored 0-based: 1 becomes 0. The wrap turns the
    // minimum 32-bit value into the maximum instead of overflowing.
    animation->SetLoopStart(Wrap32(std::int64_t{loopStart} - 1));
    // Pairs of frame and duration; a last parameter without a partner is ignored.
    for (std::size_t i = 4; i + 1 < call.Count(); i += 2) {
        std::int32_t frame = 0;
        std::int32_t delay = 0;
        if (!call.Number(i, frame) || !call.Number(i + 1, delay)) {
            return TOutcome::WrongParameter;
        }
        // Frames are shifted from 1-based to 0-based like the loop start, while durations are
        // stored as given.
        animation->AddStep(Wrap32(std::int64_t{frame} - 1), delay);
    }
    return TOutcome::Success;
}

TOutcome PlayAnimation(TCommandCall& call) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    auto* animation = call.Object<TScriptAnimation>(0);
    if (animation == nullptr) {
        return TOutcome::WrongParameter;
    }
    // The graphic the method is called on plays it, whichever graphic the
    // animation was made for.
    auto& sprite = static_cast<TSprite&>(*call.Target);
    sprite.SetAnimation(animation);
    sprite.Play();
    return TOutcome::Success;
}

TOutcome StopAnimation(TCommandCall& call) {
    if (call.Count() != 0) {
        return TOutcome::WrongCount;
    }
    static_cast<TSprite&>(*call.Target).Stop();
    return TOutcome::Success;
}

} // namespace

// NEWANIMATION is a plain command, while PLAYANIMATION and STOPANIMATION are methods looked up by
// the target's type.
void RegisterAnimationCommands(TCommandTables& commands) {
    commands.AddCommands({{"NEWANIMATION", NewAnimation}});
    commands.AddMethods(typeid(TSprite), {
                                             {"PLAYANIMATION", PlayAnimation},
                                             {"STOPANIMATION", StopAnimation},
                                         });
}

} // namespace gsp
