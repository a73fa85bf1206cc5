// NEWSCROLLTOLIST, the methods of scroll lists and their property rows.

#include "interpreter/Interpreter.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteView.h"
#include "window/ScrollToList.h"
#include "window/WindowClass.h"
#include "window/commands/KindTables.h"

#include <algorithm>
#include <typeindex>

namespace gsp {

namespace {

TScrollToList& AsList(TObject& object) {
    return static_cast<TScrollToList&>(object);
}

TOutcome NewScrollToList(TCommandCall& call) {
    if (call.Count() < 3) {
        return TOutcome::WrongCount;
    }
    const std::string& name = call.Name(0);
    if (!UsableName(name)) {
        return TOutcome::WrongParameter;
    }
    auto* viewport = call.Object<TSprite>(1);
    if (viewport == nullptr) {
        return TOutcome::WrongParameter;
    }
    auto* list = new TScrollToList(name);
    call.Interpreter.Register(name, list);
    list->Viewport = viewport;
    // Items that are not graphics are left out; the list keeps the others and the
    // command then reports the fault.
    bool skipped = false;
    for (std::size_t i = 2; i < call.Count(); ++i) {
        if (auto* item = call.Object<TSprite>(i)) {
            list->Items.push_back(item);
        } else {
            skipped = true;
        }
    }
    return skipped ? TOutcome::WrongParameter : TOutcome::Success;
}

// Moves the list to Target, then raises "_Change" through the window that shows
// the items when the move changed one chosen item for another.
TOutcome Navigate(TCommandCall& call, std::int64_t target, std::size_t timeParam) {
    std::int32_t time = 0;
    if (call.Count() > timeParam && !call.Number(timeParam, time)) {
        return TOutcome::WrongParameter;
    }
    TScrollToList& list = AsList(*call.Target);
    if (!list.MoveTo(target, time)) {
        return TOutcome::Success;
    }
    // Statements are never top-level calls, so neither is the event they raise.
    auto* window = dynamic_cast<TWindow*>(list.Items.front()->View().Owner());
    if (window != nullptr) {
        window->CallEvent(list.Name + "_Change", false);
    }
    return TOutcome::Success;
}

std::int64_t ItemCount(const TCommandCall& call) {
    return static_cast<std::int64_t>(AsList(*call.Target).Items.size());
}

TOutcome First(TCommandCall& call) {
    return Navigate(call, 0, 0);
}

TOutcome Last(TCommandCall& call) {
    return Navigate(call, ItemCount(call) - 1, 0);
}

TOutcome Next(TCommandCall& call) {
    const std::int32_t current = AsList(*call.Target).CurrentIndex;
    const std::int64_t target =
        current == -1 ? 0 : std::min<std::int64_t>(current + 1, ItemCount(call) - 1);
    return Navigate(call, target, 0);
}

TOutcome Previous(TCommandCall& call) {
    const std::int32_t current = AsList(*call.Target).CurrentIndex;
    const std::int64_t target = current == -1 ? 0 : std::max<std::int64_t>(current - 1, 0);
    return Navigate(call, target, 0);
}

TOutcome ScrollTo(TCommandCall& call) {
    if (call.Count() < 1) {
        return TOutcome::WrongCount;
    }
    const TScrollToList& list = AsList(*call.Target);
    const TValue first = call.Evaluate(0);
    std::int64_t target = 0;
    if (first.Kind == TValueKind::Number) {
        target = std::int64_t{first.Number} - 1;
    } else if (auto* graphic =
                   first.Kind == TValueKind::Object ? dynamic_cast<TSprite*>(first.Obj) : nullptr) {
        const auto it = std::find(list.Items.begin(), list.Items.end(), graphic);
        target = it == list.Items.end() ? list.CurrentIndex : it - list.Items.begin();
    } else {
        return TOutcome::WrongParameter;
    }
    return Navigate(call, target, 1);
}

} // namespace

void RegisterScrollListCommands(TCommandTables& commands, TPropertyTables& properties) {
    commands.AddCommands({{"NEWSCROLLTOLIST", NewScrollToList}});
    const std::type_index kind(typeid(TScrollToList));
    commands.AddMethods(kind, {
                                  {"FIRST", First},
                                  {"LAST", Last},
                                  {"NEXT", Next},
                                  {"PREVIOUS", Previous},
                                  {"SCROLLTO", ScrollTo},
                              });
    properties.Add(
        kind,
        {
            // A list without items has no current item: reading it is an
            // operand that cannot be evaluated.
            {"CURRENT", TValueKind::Object, TValueKind::None,
             [](TObject& o) {
                 TSprite* current = AsList(o).Current();
                 return current != nullptr ? TValue::OfObject(current) : TValue{};
             },
             nullptr},
            {"CURRENTNO", TValueKind::Number, TValueKind::None,
             [](TObject& o) { return TValue::OfNumber(AsList(o).CurrentIndex + 1); }, nullptr},
        });
}

} // namespace gsp
