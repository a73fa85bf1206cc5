/*
 * Adds the script's sound kind. NEWSOUND creates a TSound and registers it under its name. LOAD,
 * PLAY and CLEAR are added only under TSound's type index, which is what the unchecked cast in
 * Sound assumes about call.Target. STOPSOUNDS does not touch any sound object; it purges the
 * platform's sound output.
 */
#include "interpreter/CommandExecutor.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Properties.h"
#include "interpreter/ScriptSound.h"
#include "interpreter/commands/Commands.h"
#include "platform/Platform.h"

#include <typeindex>

namespace gsp {

namespace {

// The cast is unchecked: it is only correct for a target whose dynamic type is TSound.
TSound& Sound(TCommandCall& call) {
    return static_cast<TSound&>(*call.Target);
}

TOutcome NewSound(TCommandCall& call) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    // The same name is used both as the registration key and as the sound's own name.
    call.Interpreter.Register(call.Name(0), new TSound(call.Name(0)));
    return TOutcome::Success;
}

TOutcome StopSounds(TCommandCall&) {
    Platform().Sound().Purge();
    return TOutcome::Success;
}

TOutcome Load(TCommandCall& call) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    std::string reference;
    if (!call.String(0, reference)) {
        return TOutcome::WrongParameter;
    }
    // Load is given the interpreter along with the reference text.
    Sound(call).Load(call.Interpreter, reference);
    return TOutcome::Success;
}

// PLAY and CLEAR ignore their parameters.
TOutcome Play(TCommandCall& call) {
    Sound(call).Play();
    return TOutcome::Success;
}

TOutcome Clear(TCommandCall& call) {
    Sound(call).Clear();
    return TOutcome::Success;
}

} // namespace

// Sounds add no properties. The unused property-table parameter keeps this signature the same as
// the other Register functions called from RegisterTimeAndSoundKinds.
void RegisterSoundCommands(TCommandTables& commands, TPropertyTables&) {
    commands.AddCommands({{"NEWSOUND", NewSound}, {"STOPSOUNDS", StopSounds}});
    commands.AddMethods(std::type_index(typeid(TSound)), {
                                                             {"LOAD", Load},
                                                             {"PLAY", Play},
                                                             {"CLEAR", Clear},
                                                         });
}

} // namespace gsp
