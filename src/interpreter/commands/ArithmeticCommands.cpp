/*
 * Implements the script's arithmetic commands. Each one takes its operands from a TCommandCall and
 * writes its result into a variable. Every result wraps to 32 bits through Wrap. Increment and
 * decrement change each of their operands. ADD adds numbers or appends texts, depending on the
 * target's kind. SUB, MULT, DIV and MOD go through Fold, which collects every operand before it
 * changes the target. A missing operand or one of the wrong kind returns Failed. Add and Fold then
 * leave their target unchanged, but Step may already have changed earlier operands.
 * RegisterArithmeticCommands maps each name and synonym onto these functions.
 */
#include "interpreter/CommandExecutor.h"
#include "interpreter/commands/Commands.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace gsp {

namespace {

// 32-bit arithmetic that wraps, computed without signed overflow.
std::int32_t Wrap(std::int64_t value) {
    // Going through the unsigned types keeps only the low 32 bits. For example, 2147483647 + 1 is
    // 2147483648 in 64 bits and reads back as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

TOutcome Step(TCommandCall& call, std::int32_t delta) {
    if (call.Count() == 0) {
        return TOutcome::Failed;
    }
    for (std::size_t i = 0; i < call.Count(); ++i) {
        // Only a numeric variable qualifies: not a literal, not a property value.
        const TValue value = call.Evaluate(i);
        auto* variable = call.Variable<TNumericVariable>(i);
        if (value.Kind != TValueKind::Number || variable == nullptr) {
            return TOutcome::Failed;
        }
        // Each variable is stepped as soon as it is checked. If a numeric variable comes before a
        // literal, the variable is already stepped when the literal fails.
        variable->Value = Wrap(std::int64_t{variable->Value} + delta);
    }
    return TOutcome::Success;
}

TOutcome Increment(TCommandCall& call) {
    return Step(call, 1);
}
TOutcome Decrement(TCommandCall& call) {
    return Step(call, -1);
}

TOutcome Add(TCommandCall& call) {
    if (call.Count() < 2) {
        return TOutcome::Failed;
    }
    const TValue target = call.Evaluate(0);
    // The target must be a numeric variable whose value evaluates as a number. Otherwise the
    // string branch is tried.
    if (auto* number = call.Variable<TNumericVariable>(0);
        number != nullptr && target.Kind == TValueKind::Number) {
        // Every operand is evaluated, also after one that is not a number.
        std::int64_t sum = number->Value;
        bool allNumbers = true;
        for (std::size_t i = 1; i < call.Count(); ++i) {
            std::int32_t operand = 0;
            // The call to Number comes before the && so that short-circuiting never skips it once
            // allNumbers is false.
            allNumbers = call.Number(i, operand) && allNumbers;
            // The sum wraps at each step, so it stays within 32 bits however many operands there
            // are.
            sum = Wrap(sum + operand);
        }
        if (!allNumbers) {
            return TOutcome::Failed;
        }
        number->Value = Wrap(sum);
        return TOutcome::Success;
    }
    if (auto* text = call.Variable<TStringVariable>(0);
        text != nullptr && target.Kind == TValueKind::String) {
        std::string joined = text->Value;
        bool allTexts = true;
        for (std::size_t i = 1; i < call.Count(); ++i) {
            std::string operand;
            allTexts = call.StringOrNumber(i, operand) && allTexts;
            joined += operand;
        }
        // The joined text is written back only after every operand has been accepted.
        if (!allTexts) {
            return TOutcome::Failed;
        }
        text->Value = std::move(joined);
        return TOutcome::Success;
    }
    // A target that is an object variable, a literal or a property value fits neither branch.
    return TOutcome::Failed;
}

enum class TOperation { Subtract, Multiply, Divide, Remainder };

// Applies the operands left to right; the target changes only when all of them
// are numbers and no division by zero occurs.
TOutcome Fold(TCommandCall& call, TOperation operation) {
    if (call.Count() < 2) {
        return TOutcome::Failed;
    }
    const TValue target = call.Evaluate(0);
    auto* variable = call.Variable<TNumericVariable>(0);
    if (variable == nullptr || target.Kind != TValueKind::Number) {
        return TOutcome::Failed;
    }
    // Every operand is evaluated, also after one that is not a number.
    std::vector<std::int32_t> operands;
    bool allNumbers = true;
    for (std::size_t i = 1; i < call.Count(); ++i) {
        std::int32_t operand = 0;
        allNumbers = call.Number(i, operand) && allNumbers;
        operands.push_back(operand);
    }
    if (!allNumbers) {
        return TOutcome::Failed;
    }
    // Operands apply left to right: a target of 100 with operands 30 and 20 under SUB gives 70 and
    // then 50.
    std::int32_t result = variable->Value;
    for (const std::int32_t operand : operands) {
        switch (operation) {
        case TOperation::Subtract:
            result = Wrap(std::int64_t{result} - operand);
            break;
        case TOperation::Multiply:
            result = Wrap(std::int64_t{result} * operand);
            break;
        case TOperation::Divide:
        case TOperation::Remainder:
            // A zero operand ends the command before the result is written back, even when earlier
            // operands were already applied.
            if (operand == 0) {
                return TOutcome::Failed;
            }
            // The smallest integer divided by -1 wraps like every other result.
            if (operation == TOperation::Divide) {
                // -2147483648 divided by -1 is 2147483648 in 64 bits, and Wrap turns it back into
                // -2147483648.
                result = Wrap(std::int64_t{result} / operand);
            } else {
                // The remainder takes the sign of the dividend: -7 MOD 2 gives -1. The 64-bit
                // operation also keeps -2147483648 MOD -1 at 0.
                result = static_cast<std::int32_t>(std::int64_t{result} % operand);
            }
            break;
        }
    }
    variable->Value = result;
    return TOutcome::Success;
}

TOutcome Subtract(TCommandCall& call) {
    return Fold(call, TOperation::Subtract);
}
TOutcome Multiply(TCommandCall& call) {
    return Fold(call, TOperation::Multiply);
}
TOutcome Divide(TCommandCall& call) {
    return Fold(call, TOperation::Divide);
}
TOutcome Remainder(TCommandCall& call) {
    return Fold(call, TOperation::Remainder);
}

} // namespace

void RegisterArithmeticCommands(TCommandTables& tables) {
    // Synonyms point at the same function, so INC, INCR and INCREMENT behave the same.
    tables.AddCommands({
        {"INC", Increment},
        {"INCR", Increment},
        {"INCREMENT", Increment},
        {"DEC", Decrement},
        {"DECR", Decrement},
        {"DECREMENT", Decrement},
        {"ADD", Add},
        {"SUB", Subtract},
        {"SUBTRACT", Subtract},
        {"MULT", Multiply},
        {"MULTIPLY", Multiply},
        {"DIV", Divide},
        {"DIVIDE", Divide},
        {"MOD", Remainder},
        {"REMAINDER", Remainder},
    });
}

} // namespace gsp
