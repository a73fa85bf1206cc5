// NEWWINDOW, the methods of windows and the window property rows.

#include "framework/Application.h"
#include "interpreter/Interpreter.h"
#include "interpreter/ScriptFiles.h"
#include "window/WindowClass.h"
#include "window/commands/KindTables.h"

#include <typeindex>

namespace gsp {

namespace {

// Runs a window method counted as a running handler: whatever the window's own
// events do meanwhile (a procedure that ends the launcher releases the window),
// the window stays valid until the method has returned.
template <TOutcome (*Method)(TCommandCall&, TWindow&)> TOutcome WindowMethod(TCommandCall& call) {
    // The guard is constructed before the downcast and the method call and is released only when
    // the method returns. The cast relies on this wrapper being registered only under
    // typeid(TWindow).
    const TDispatchGuard guard;
    return Method(call, static_cast<TWindow&>(*call.Target));
}

// NEWWINDOW takes exactly one parameter: a name that is non-empty and not yet bound.
TOutcome NewWindow(TCommandCall& call) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    const std::string& name = call.Name(0);
    if (!UsableName(name) || call.Interpreter.FindObject(name) != nullptr) {
        return TOutcome::WrongParameter;
    }
    auto* window = new TWindow(call.Interpreter, name);
    // Registered with Window ownership, one of three kinds used by these commands: default for
    // animations and hotspots, Foreign for graphics.
    call.Interpreter.Register(name, window, TInterpreter::TOwnership::Window);
    // Borderless already; the window starts hidden over the whole screen.
    window->SetBounds(0, 0, Application().ScreenWidth(), Application().ScreenHeight());
    return TOutcome::Success;
}

// CENTER, BRINGTOFRONT, SENDTOBACK and DRAG require exactly zero parameters.
TOutcome Center(TCommandCall& call, TWindow& window) {
    if (call.Count() != 0) {
        return TOutcome::WrongCount;
    }
    window.Center();
    return TOutcome::Success;
}

TOutcome BringToFront(TCommandCall& call, TWindow& window) {
    if (call.Count() != 0) {
        return TOutcome::WrongCount;
    }
    window.BringToFront();
    return TOutcome::Success;
}

TOutcome SendToBack(TCommandCall& call, TWindow& window) {
    if (call.Count() != 0) {
        return TOutcome::WrongCount;
    }
    window.SendToBack();
    return TOutcome::Success;
}

TOutcome Drag(TCommandCall& call, TWindow& window) {
    if (call.Count() != 0) {
        return TOutcome::WrongCount;
    }
    window.Drag();
    return TOutcome::Success;
}

// SHOW, HIDE, POSHHIDE and SHOWMODAL take any parameters and ignore them.
TOutcome Show(TCommandCall&, TWindow& window) {
    // No parameter count is checked, so SHOW 1, 2 runs the same as SHOW.
    window.Show();
    return TOutcome::Success;
}

TOutcome Hide(TCommandCall&, TWindow& window) {
    window.Hide();
    return TOutcome::Success;
}

TOutcome PoshHide(TCommandCall&, TWindow& window) {
    window.PoshHide();
    return TOutcome::Success;
}

// LOADSHAPE takes one string naming a file or member, loads its region data into the form shaper
// and turns the shaper on.
TOutcome LoadShape(TCommandCall& call, TWindow& window) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    std::string reference;
    if (!call.String(0, reference)) {
        return TOutcome::WrongParameter;
    }
    // A missing file or member, or bad region data, raises an error that ends the
    // running chain and is shown at the event boundary.
    const std::unique_ptr<TStream> stream = OpenScriptFile(call.Interpreter, reference);
    window.FormShaper.RegionData().LoadFromStream(*stream);
    // Reached only after LoadFromStream has returned, so an error while opening or loading skips
    // activating the shaper.
    window.FormShaper.SetActive(true);
    return TOutcome::Success;
}

// Properties

TWindow& AsWindow(TObject& object) {
    // Unchecked downcast; used only by rows registered under typeid(TWindow).
    return static_cast<TWindow&>(object);
}

// Same 1/0 convention as the graphic rows. Each file keeps its own copy in an anonymous namespace.
TValue Flag(bool value) {
    return TValue::OfNumber(value ? 1 : 0);
}

// Screen size times a percentage, in wrapping 32-bit arithmetic.
std::int32_t Percentage(int screenSize, std::int32_t percent) {
    // The product is formed in 64 bits, wrapped to 32 bits, then divided with truncation toward
    // zero. A width of 1920 at 50 gives 960; 1366 at 33 gives 45078 / 100 = 450; 1920 at -10 gives
    // -192.
    return Wrap32(std::int64_t{screenSize} * percent) / 100;
}

bool WriteVisible(TObject& object, const TValue& value, std::string&) {
    // Showing or hiding can run window events, so the guard is held here as in WindowMethod.
    const TDispatchGuard guard;
    AsWindow(object).SetVisible(value.Number != 0);
    return true;
}

bool WriteLeft(TObject& object, const TValue& value, std::string&) {
    TWindow& window = AsWindow(object);
    // While KeepCentered is set, a LEFT write is ignored but still reports success. The percentage
    // writers below call SetLeft and SetTop without this check.
    if (!window.KeepCentered()) {
        window.SetLeft(value.Number);
    }
    return true;
}

bool WriteTop(TObject& object, const TValue& value, std::string&) {
    TWindow& window = AsWindow(object);
    if (!window.KeepCentered()) {
        window.SetTop(value.Number);
    }
    return true;
}

constexpr auto N = TValueKind::Number;
constexpr auto None = TValueKind::None;

} // namespace

void RegisterWindowCommands(TCommandTables& commands, TPropertyTables& properties) {
    commands.AddCommands({{"NEWWINDOW", NewWindow}});
    // SHOWMODAL is bound to the same Hide function as HIDE.
    commands.AddMethods(typeid(TWindow), {
                                             {"CENTER", WindowMethod<Center>},
                                             {"BRINGTOFRONT", WindowMethod<BringToFront>},
                                             {"SENDTOBACK", WindowMethod<SendToBack>},
                                             {"DRAG", WindowMethod<Drag>},
                                             {"SHOW", WindowMethod<Show>},
                                             {"HIDE", WindowMethod<Hide>},
                                             {"POSHHIDE", WindowMethod<PoshHide>},
                                             {"SHOWMODAL", WindowMethod<Hide>},
                                             {"LOADSHAPE", WindowMethod<LoadShape>},
                                         });
    // The four percentage rows are write-only: None with a null reader. Their values are converted
    // to pixels through Percentage.
    properties.Add(
        typeid(TWindow),
        {
            {"VISIBLE", N, N, [](TObject& o) { return Flag(AsWindow(o).Visible()); }, WriteVisible},
            {"LEFT", N, N, [](TObject& o) { return TValue::OfNumber(AsWindow(o).Left()); },
             WriteLeft},
            {"TOP", N, N, [](TObject& o) { return TValue::OfNumber(AsWindow(o).Top()); }, WriteTop},
            {"WIDTH", N, N, [](TObject& o) { return TValue::OfNumber(AsWindow(o).Width()); },
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetWidth(v.Number);
                 return true;
             }},
            {"HEIGHT", N, N, [](TObject& o) { return TValue::OfNumber(AsWindow(o).Height()); },
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetHeight(v.Number);
                 return true;
             }},
            {"LEFTASPERCENTAGEOFSCREENWIDTH", None, N, nullptr,
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetLeft(Percentage(Application().ScreenWidth(), v.Number));
                 return true;
             }},
            {"TOPASPERCENTAGEOFSCREENHEIGHT", None, N, nullptr,
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetTop(Percentage(Application().ScreenHeight(), v.Number));
                 return true;
             }},
            {"WIDTHASPERCENTAGEOFSCREENWIDTH", None, N, nullptr,
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetWidth(Percentage(Application().ScreenWidth(), v.Number));
                 return true;
             }},
            {"HEIGHTASPERCENTAGEOFSCREENHEIGHT", None, N, nullptr,
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetHeight(Percentage(Application().ScreenHeight(), v.Number));
                 return true;
             }},
            {"COLOR", N, N,
             [](TObject& o) {
                 // A window's COLOR is the colour of its sprite view, read and written through
                 // that view.
                 return TValue::OfNumber(static_cast<std::int32_t>(AsWindow(o).SpriteView.Color()));
             },
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SpriteView.SetColor(static_cast<TColor>(v.Number));
                 return true;
             }},
            {"CLOSEAFTER", N, N,
             [](TObject& o) { return TValue::OfNumber(AsWindow(o).CloseAfter); },
             [](TObject& o, const TValue& v, std::string&) {
                 // CLOSEAFTER reads the CloseAfter field directly but writes it through
                 // SetCloseAfter.
                 AsWindow(o).SetCloseAfter(v.Number);
                 return true;
             }},
            {"ENABLED", N, N, [](TObject& o) { return Flag(AsWindow(o).Enabled()); },
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetEnabled(v.Number != 0);
                 return true;
             }},
            {"STAYONTOP", N, N, [](TObject& o) { return Flag(AsWindow(o).StayOnTop()); },
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetStayOnTop(v.Number != 0);
                 return true;
             }},
            {"KEEPCENTERED", N, N, [](TObject& o) { return Flag(AsWindow(o).KeepCentered()); },
             [](TObject& o, const TValue& v, std::string&) {
                 // KEEPCENTERED and KEEPCENTRED are two spellings of the same flag, with identical
                 // reader and writer.
                 AsWindow(o).SetKeepCentered(v.Number != 0);
                 return true;
             }},
            {"KEEPCENTRED", N, N, [](TObject& o) { return Flag(AsWindow(o).KeepCentered()); },
             [](TObject& o, const TValue& v, std::string&) {
                 AsWindow(o).SetKeepCentered(v.Number != 0);
                 return true;
             }},
        });
}

} // namespace gsp
