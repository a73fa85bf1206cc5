#pragma once

#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace gsp::test {

// A fresh headless backend for each test, installed as the application's, with
// its trace kept for inspection.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() : backend(&trace) {
        Application().SetBackend(&backend);
        Application().Reset();
    }
    ~HeadlessTest() override {
        Application().Reset();
        Application().SetBackend(nullptr);
    }

    // The trace lines written so far; the next call returns only newer ones.
    std::vector<std::string> TakeTrace() {
        std::vector<std::string> lines;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        trace.str({});
        return lines;
    }

    std::ostringstream trace;
    THeadlessBackend backend;
};

using Lines = std::vector<std::string>;

} // namespace gsp::test
