/*
 * Checks how ParseHeadlessOptions reads --os-version. It takes exactly two dot-separated unsigned
 * numbers; anything else is refused with a non-empty error.
 */
#include "launcher/core/HeadlessOptions.h"

#include <gtest/gtest.h>

namespace gsp {
namespace {

TEST(HeadlessOptionsTest, OsVersionIsMajorDotMinor) {
    struct Case {
        std::string value;
        bool ok;
        std::uint32_t major, minor;
    };
    const std::vector<Case> cases = {
        {"6.1", true, 6, 1},  {"10.0", true, 10, 0}, {"5.01", true, 5, 1},   {"6", false, 0, 0},
        {"6.x", false, 0, 0}, {"-1.0", false, 0, 0}, {"6.1.2", false, 0, 0}, {"", false, 0, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.value);
        THeadlessOptions options;
        const std::string error = ParseHeadlessOptions({"--os-version", row.value}, options);
        EXPECT_EQ(error.empty(), row.ok) << error;
        if (row.ok) {
            EXPECT_EQ(options.OsMajor, row.major);
            EXPECT_EQ(options.OsMinor, row.minor);
        }
    }
    THeadlessOptions defaults;
    // With no arguments at all the parse succeeds and the version stays at its default of 10.0.
    EXPECT_EQ(ParseHeadlessOptions({}, defaults), "");
    EXPECT_EQ(defaults.OsMajor, 10u);
    EXPECT_EQ(defaults.OsMinor, 0u);
    // The option given without a value is an error, not a fallback to the default.
    EXPECT_NE(ParseHeadlessOptions({"--os-version"}, defaults), "");
}

} // namespace
} // namespace gsp
