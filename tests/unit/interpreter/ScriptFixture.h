#pragma once

#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"
#include "interpreter/Interpreter.h"
#include "launcher/core/ObjectKinds.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace gsp::test {

// An interpreter on the headless backends whose trace is kept for inspection.
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterObjectKinds();
        Application().SetBackend(&backend);
        Application().Reset();
        SetPlatform(&platform);
        interpreter.TraceCalls = true;
    }
    void TearDown() override {
        interpreter.ClearObjects();
        SetPlatform(nullptr);
        Application().SetBackend(nullptr);
        Application().Reset();
    }

    // Loads Text as a script and runs procedure Name as a top-level call.
    bool Run(const std::string& text, const std::string& name = "Start") {
        interpreter.LoadScriptText(text, "D:\\test.gsp");
        return interpreter.CallProcedure(interpreter.FindProcedure(name), true);
    }
    // The trace so far, then forgotten.
    std::string TakeTrace() {
        std::string text = trace.str();
        trace.str({});
        return text;
    }
    TScriptProcedure& Proc() { return *interpreter.FindProcedure("Start"); }

    std::ostringstream trace;
    THeadlessBackend backend{&trace};
    THeadlessPlatform platform{[this] { return backend.Now(); },
                               [this](const std::string& line) { backend.Trace(line); }};
    TInterpreter interpreter;
};

} // namespace gsp::test
