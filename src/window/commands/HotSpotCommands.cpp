// NEWHOTSPOT. Hotspots have no methods and no properties.

#include "interpreter/Interpreter.h"
#include "presentation/Sprite.h"
#include "window/ScriptObjects.h"
#include "window/commands/KindTables.h"

namespace gsp {

namespace {

TOutcome NewHotSpot(TCommandCall& call) {
    if (call.Count() != 3) {
        return TOutcome::WrongCount;
    }
    const std::string& name = call.Name(0);
    if (!UsableName(name)) {
        return TOutcome::WrongParameter;
    }
    // Registered at once: a later parameter error leaves it registered.
    auto* spot = new THotSpot;
    spot->Name = name;
    call.Interpreter.Register(name, spot);
    std::int32_t color = 0;
    if (!call.Number(1, color)) {
        return TOutcome::WrongParameter;
    }
    spot->Color = static_cast<TColor>(color);
    auto* graphic = call.Object<TSprite>(2);
    if (graphic == nullptr) {
        return TOutcome::WrongParameter;
    }
    spot->Graphic = graphic;
    return TOutcome::Success;
}

} // namespace

void RegisterHotSpotCommands(TCommandTables& commands) {
    commands.AddCommands({{"NEWHOTSPOT", NewHotSpot}});
}

} // namespace gsp
