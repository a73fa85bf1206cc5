/*
 * Tests how a script application records where it was installed, in an INI-style file under a
 * temporary config folder of the headless platform. A fake host supplies the CD number, or none,
 * and App builds an application with a given unique number. Each test writes the record file,
 * calls ReadInstalledPath, WriteInstalledPath or IsInstalled, and checks the returned path or the
 * file afterwards.
 */
#include "applications/ScriptApplication.h"
#include "platform/headless/HeadlessPlatform.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace gsp::test {
namespace {

class TFakeHost : public IApplicationHost {
public:
    explicit TFakeHost(std::optional<std::string> cdNumber) : m_cdNumber(std::move(cdNumber)) {}
    // When no CD number was given, this leaves value untouched and reports false.
    bool GetCDNumber(std::string& value) override {
        if (m_cdNumber) {
            value = *m_cdNumber;
        }
        return m_cdNumber.has_value();
    }
    std::string LauncherPath() override { return "E:\\launch.exe"; }
    void CloseLauncher() override {}

private:
    std::optional<std::string> m_cdNumber;
};

class InstalledRecordTest : public ::testing::Test {
protected:
    InstalledRecordTest() : config("record"), platform({}, {}) {
        platform.SetConfigFolder(config.Path().string());
        SetPlatform(&platform);
    }
    ~InstalledRecordTest() override { SetPlatform(nullptr); }

    void Record(const std::string& text) { config.File("Wrenfold.ini", text); }
    // The file is read in binary so the \r\n line ends come back as they were written.
    std::string RecordText() {
        std::ifstream in(config / "Wrenfold.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::unique_ptr<TScriptApplication> App(std::optional<std::string> cdNumber,
                                            const std::string& number) {
        auto app = std::make_unique<TScriptApplication>(
            "APP", std::make_unique<TFakeHost>(std::move(cdNumber)));
        app->UniqueNumber = number;
        return app;
    }

    TempFolder config;
    THeadlessPlatform platform;
};

TEST_F(InstalledRecordTest, ReadsTheKeyWithHyphenThenTheOlderForm) {
    struct Case {
        const char* record;
        const char* path;
    };
    // The key is the CD number, a hyphen, then the unique number (7-12), with the unhyphenated 712
    // as a fallback. An empty hyphenated entry falls back too. The section name matches without
    // regard to case, and a key in another section is not found.
    const Case cases[] = {
        {"[Apps]\r\n7-12=C:\\New\\a.id\r\n712=C:\\Old\\a.id\r\n", "C:\\New\\a.id"},
        {"[Apps]\r\n7-12=\r\n712=C:\\Old\\a.id\r\n", "C:\\Old\\a.id"}, // empty counts as missing
        {"[apps]\r\n712=C:\\Old\\a.id\r\n", "C:\\Old\\a.id"},
        {"[Storage]\r\n7-12=C:\\Elsewhere\\a.id\r\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Record(c.record);
        auto app = App("7", "12");
        EXPECT_EQ(app->ReadInstalledPath("7"), c.path);
        // IsInstalled is true exactly when a path was read.
        EXPECT_EQ(app->IsInstalled(), *c.path != '\0');
    }
}

TEST_F(InstalledRecordTest, WritesOnlyTheKeyWithHyphen) {
    Record("[Apps]\r\n712=C:\\Old\\a.id\r\n");
    auto app = App("7", "12");
    app->WriteInstalledPath("C:\\Found\\a.id");
    const std::string text = RecordText();
    // The older key is left in place beside the new one, and the new one wins when reading.
    EXPECT_NE(text.find("712=C:\\Old\\a.id"), std::string::npos);
    EXPECT_NE(text.find("7-12=C:\\Found\\a.id"), std::string::npos);
    EXPECT_EQ(app->ReadInstalledPath("7"), "C:\\Found\\a.id");
    // Another disc's entry for the same unique number stays apart.
    auto other = App("8", "12");
    // Disc 8 looks up 8-12 and 812, and neither exists.
    EXPECT_FALSE(other->IsInstalled());
}

TEST_F(InstalledRecordTest, NothingWithoutCDNumberOrForDiscApplications) {
    auto app = App(std::nullopt, "12");
    app->WriteInstalledPath("C:\\Found\\a.id");
    // Without a CD number no key can be formed, so nothing is written.
    EXPECT_EQ(RecordText(), "");
    EXPECT_FALSE(app->IsInstalled());

    Record("[Apps]\r\n7-12=C:\\New\\a.id\r\n");
    auto disc = App("7", "12");
    // An application run directly from the CD is never reported installed, even with a matching
    // record.
    disc->DirectFromCD = true;
    EXPECT_FALSE(disc->IsInstalled());
}

} // namespace
} // namespace gsp::test
