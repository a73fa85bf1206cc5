// NEWGRAPHIC, the methods of graphics and the graphic property rows.

#include "interpreter/Interpreter.h"
#include "interpreter/ScriptFiles.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"
#include "window/WindowClass.h"
#include "window/commands/KindTables.h"

#include <typeindex>

namespace gsp {

namespace {

// Unchecked downcast, used only by method and property entries registered under typeid(TSprite),
// whose target is therefore a sprite.
TSprite& AsSprite(TObject& object) {
    return static_cast<TSprite&>(object);
}

// Adapts a (call, sprite) function to the method-table signature by downcasting call.Target; one
// instantiation exists per method.
template <TOutcome (*Method)(TCommandCall&, TSprite&)> TOutcome GraphicMethod(TCommandCall& call) {
    return Method(call, AsSprite(*call.Target));
}

// The parent parameter must evaluate to a window or a graphic. Unlike NEWWINDOW and NEWANIMATION,
// this command does not reject a name that is already bound.
TOutcome NewGraphic(TCommandCall& call) {
    if (call.Count() != 2) {
        return TOutcome::WrongCount;
    }
    const std::string& name = call.Name(0);
    if (!UsableName(name)) {
        return TOutcome::WrongParameter;
    }
    const TValue parent = call.Evaluate(1);
    if (parent.Kind != TValueKind::Object) {
        return TOutcome::WrongParameter;
    }
    TSprite* sprite = nullptr;
    // A window parent gets a new top-level sprite in its sprite view. A graphic parent gets a new
    // child sprite.
    if (auto* window = dynamic_cast<TWindow*>(parent.Obj)) {
        sprite = &window->SpriteView.AddSprite();
    } else if (auto* graphic = dynamic_cast<TSprite*>(parent.Obj)) {
        sprite = &graphic->AddChild();
    } else {
        return TOutcome::WrongParameter;
    }
    sprite->Name = name;
    // The sprite is created by the view or the parent graphic, not with new here, and is
    // registered with Foreign ownership. Animations and hotspots, which are allocated here, use
    // the default ownership.
    call.Interpreter.Register(name, sprite, TInterpreter::TOwnership::Foreign);
    return TOutcome::Success;
}

using TStreamLoader = void (TSprite::*)(int, TStream&, const std::string&);

// LOADFRAME, LOADMASK, LOADHOTSPOT: an index, then files for that cell and the
// ones after it. A parameter that is not a string is a parameter error reported
// after the other files were loaded; its cell is skipped. A file that cannot be
// opened or decoded raises an error that ends the running chain.
TOutcome LoadCells(TCommandCall& call, TSprite& sprite, TStreamLoader load) {
    // Needs the start index plus at least one file.
    if (call.Count() < 2) {
        return TOutcome::WrongCount;
    }
    std::int32_t first = 0;
    if (!call.Number(0, first)) {
        return TOutcome::WrongParameter;
    }
    bool wrongParameter = false;
    // The index is made 0-based and advances for every parameter, including skipped ones. For
    // example, LOADFRAME 3, "a", 5, "c" loads a into cell 2 and c into cell 4, leaves cell 3 alone
    // and returns WrongParameter.
    std::int64_t index = std::int64_t{first} - 1;
    for (std::size_t i = 1; i < call.Count(); ++i, ++index) {
        std::string reference;
        if (!call.String(i, reference)) {
            wrongParameter = true;
            continue;
        }
        // The decoder is chosen by the name of the file or of the member.
        const std::string name = call.Interpreter.ResolveScriptPath(reference).Path;
        // Files are opened and loaded one at a time, so cells loaded before a file that raises an
        // error stay loaded.
        const std::unique_ptr<TStream> stream = OpenScriptFile(call.Interpreter, reference);
        (sprite.*load)(Wrap32(index), *stream, name);
    }
    return wrongParameter ? TOutcome::WrongParameter : TOutcome::Success;
}

TOutcome LoadFrame(TCommandCall& call, TSprite& sprite) {
    return LoadCells(call, sprite, &TSprite::LoadFrame);
}

TOutcome LoadMask(TCommandCall& call, TSprite& sprite) {
    return LoadCells(call, sprite, &TSprite::LoadMask);
}

TOutcome LoadHotSpot(TCommandCall& call, TSprite& sprite) {
    return LoadCells(call, sprite, &TSprite::LoadHotSpot);
}

// Keeps a scroll position within [Limit, 0] where Limit = display size - frame
// size: below Limit it becomes Limit, otherwise above 0 it becomes 0 (so a frame
// smaller than the graphic sits at Limit, right or bottom aligned).
int BoundScroll(std::int64_t value, int displaySize, int frameSize) {
    // With a display of 100 and a frame of 300, the limit is -200. A value of -250 becomes -200,
    // 10 becomes 0, and -120 is kept. The 64-bit arithmetic keeps the subtraction from
    // overflowing.
    const std::int64_t limit = std::int64_t{displaySize} - frameSize;
    if (value < limit) {
        value = limit;
    } else if (value > 0) {
        value = 0;
    }
    return static_cast<int>(value);
}

// SCROLL dx, dy [, time]: the offsets are added to the current scroll position and the sum is
// bounded per axis.
TOutcome Scroll(TCommandCall& call, TSprite& sprite) {
    if (call.Count() != 2 && call.Count() != 3) {
        return TOutcome::WrongCount;
    }
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t time = 0;
    if (!call.Number(0, dx) || !call.Number(1, dy) ||
        (call.Count() == 3 && !call.Number(2, time))) {
        return TOutcome::WrongParameter;
    }
    const int x =
        BoundScroll(std::int64_t{sprite.ScrollX()} + dx, sprite.Width(), sprite.FrameWidth());
    const int y =
        BoundScroll(std::int64_t{sprite.ScrollY()} + dy, sprite.Height(), sprite.FrameHeight());
    // A time of 0, or no time parameter, sets the position at once.
    if (time == 0) {
        sprite.SetScrollX(x);
        sprite.SetScrollY(y);
    } else if (!sprite.ScrollActive()) {
        sprite.ScrollTo(x, y, sprite.View().MasterClockTime() + time);
    }
    return TOutcome::Success;
}

// Booleans are shown to scripts as 1 or 0.
TValue Flag(bool value) {
    return TValue::OfNumber(value ? 1 : 0);
}

TValue Number(std::int32_t value) {
    return TValue::OfNumber(value);
}

// Short names for the kind columns of the property rows. A row whose first kind is None, like
// FRAME, has no reader.
constexpr auto N = TValueKind::Number;
constexpr auto None = TValueKind::None;

// Shared writer for CURRENTFRAME and FRAME; writing 1 selects stored frame 0.
bool WriteCurrentFrame(TObject& object, const TValue& value, std::string&) {
    // 1-based in the script, stored without a range check.
    AsSprite(object).SetCurrentFrame(Wrap32(std::int64_t{value.Number} - 1));
    return true;
}

} // namespace

// Each property row gives the name, a read kind, a write kind, a reader and a writer.
void RegisterGraphicCommands(TCommandTables& commands, TPropertyTables& properties) {
    commands.AddCommands({{"NEWGRAPHIC", NewGraphic}});
    commands.AddMethods(typeid(TSprite), {
                                             {"LOADFRAME", GraphicMethod<LoadFrame>},
                                             {"LOADMASK", GraphicMethod<LoadMask>},
                                             {"LOADHOTSPOT", GraphicMethod<LoadHotSpot>},
                                             {"SCROLL", GraphicMethod<Scroll>},
                                         });
    using TWrite = bool (*)(TObject&, const TValue&, std::string&);
    // The TWrite casts turn each captureless lambda into the same plain function-pointer type as
    // WriteCurrentFrame.
    properties.Add(
        typeid(TSprite),
        {
            {"LEFT", N, N, [](TObject& o) { return Number(AsSprite(o).Left()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 // Geometry writers pass the script number on without range checks.
                 AsSprite(o).SetLeft(v.Number);
                 return true;
             })},
            {"TOP", N, N, [](TObject& o) { return Number(AsSprite(o).Top()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SetTop(v.Number);
                 return true;
             })},
            {"WIDTH", N, N, [](TObject& o) { return Number(AsSprite(o).Width()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SetWidth(v.Number);
                 return true;
             })},
            {"HEIGHT", N, N, [](TObject& o) { return Number(AsSprite(o).Height()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SetHeight(v.Number);
                 return true;
             })},
            {"ZORDER", N, N, [](TObject& o) { return Number(AsSprite(o).ZOrder()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SetZOrder(v.Number);
                 return true;
             })},
            {"FRAMEWIDTH", N, N, [](TObject& o) { return Number(AsSprite(o).FrameWidth()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SetFrameWidth(v.Number);
                 return true;
             })},
            {"FRAMEHEIGHT", N, N, [](TObject& o) { return Number(AsSprite(o).FrameHeight()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SetFrameHeight(v.Number);
                 return true;
             })},
            {"VISIBLE", N, N, [](TObject& o) { return Flag(AsSprite(o).Visible()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 // Any nonzero number counts as true for the flag rows.
                 AsSprite(o).SetVisible(v.Number != 0);
                 return true;
             })},
            {"COLOR", N, N,
             [](TObject& o) { return Number(static_cast<std::int32_t>(AsSprite(o).Color())); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 // The number is cast to TColor as it stands, and COLOR reads it back through the
                 // same cast.
                 AsSprite(o).SetColor(static_cast<TColor>(v.Number));
                 return true;
             })},
            {"CURRENTFRAME", N, N,
             [](TObject& o) {
                 // Reads back 1-based: a stored frame 0 reads as 1. The wrap makes the largest
                 // 32-bit frame read as the smallest instead of overflowing.
                 return Number(Wrap32(std::int64_t{AsSprite(o).CurrentFrame()} + 1));
             },
             WriteCurrentFrame},
            {"FRAME", None, N, nullptr, WriteCurrentFrame},
            {"TRANSPARENT", N, N, [](TObject& o) { return Flag(AsSprite(o).Transparent()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SetTransparent(v.Number != 0);
                 return true;
             })},
            {"STRETCH", N, N, [](TObject& o) { return Flag(AsSprite(o).Stretch()); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SetStretch(v.Number != 0);
                 return true;
             })},
            {"SINGLEMASK", N, N, [](TObject& o) { return Flag(AsSprite(o).SingleMask); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 // SingleMask, SingleHotSpot and ClickRepeatTime are plain fields assigned
                 // directly, not through setters.
                 AsSprite(o).SingleMask = v.Number != 0;
                 return true;
             })},
            {"SINGLEHOTSPOT", N, N, [](TObject& o) { return Flag(AsSprite(o).SingleHotSpot); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 AsSprite(o).SingleHotSpot = v.Number != 0;
                 return true;
             })},
            {"CLICKREPEATTIME", N, N,
             [](TObject& o) { return Number(AsSprite(o).ClickRepeatTime); },
             TWrite([](TObject& o, const TValue& v, std::string&) {
                 // Stored as given, including zero or negative values.
                 AsSprite(o).ClickRepeatTime = v.Number;
                 return true;
             })},
        });
}

} // namespace gsp
