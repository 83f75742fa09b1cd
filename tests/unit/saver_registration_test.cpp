/*
 * Runs RegisterSaver against fakes for the profile, system parameters, files, message boxes and
 * code page, then reads the outcome from those fakes. Auto_SS is both input and output: it picks
 * between switching on and switching off, and a failed switch-on clears it.
 */
#include <gtest/gtest.h>

#include "shell/saver_registration.h"
#include "support/fakes.h"

namespace vek {
namespace {

struct SaverRegistration : ::testing::Test {
    test::FakeProfile profile;
    test::FakeSystemParameters system;
    test::FakeFileSystem files;
    test::FakeMessageBoxes boxes;
    test::FakeCodePage codePage;
    // Declared after the fakes it is built from, because members are initialised in declaration
    // order.
    SaverRegistrationServices services{profile, system, files, boxes, codePage};
    TSettings settings;

    void SetUp() override {
        files.programFolder = "C:\\Program Files\\Vek\\";
        settings.SaverTimeout = 300;
    }
};

TEST_F(SaverRegistration, OnNamesTheSaverBesideTheChangerByItsFullPath) {
    // The saver file has to exist in the program folder; without it the switch-on fails, as in the
    // next test.
    files.Put("C:\\Program Files\\Vek\\VekSS32.SCR", "MZ");
    settings.Auto_SS = true;
    EXPECT_TRUE(RegisterSaver(settings, services));
    EXPECT_EQ(profile.Value("SYSTEM.INI", "boot", "SCRNSAVE.EXE"), "C:\\Program Files\\Vek\\VekSS32.SCR");
    EXPECT_EQ(system.screenSaverTimeout, 300);
    EXPECT_TRUE(system.screenSaverActive);
    EXPECT_TRUE(settings.Auto_SS);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SaverRegistration, OnWithoutTheSaverSaysSoAndStaysOff) {
    settings.Auto_SS = true;
    EXPECT_FALSE(RegisterSaver(settings, services));
    EXPECT_FALSE(settings.Auto_SS);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("C:\\Program Files\\Vek\\VekSS32.SCR"), std::string::npos);
    EXPECT_FALSE(profile.Value("SYSTEM.INI", "boot", "SCRNSAVE.EXE"));
    EXPECT_FALSE(system.screenSaverActive);
    EXPECT_EQ(system.screenSaverTimeout, 600) << "the system's timeout is not touched";
}

TEST_F(SaverRegistration, OffSwitchesTheSystemsSaverOffAndKeepsItsEntry) {
    // The entry of another saver, there to show that switching off leaves SCRNSAVE.EXE alone.
    profile.WriteString("SYSTEM.INI", "boot", "SCRNSAVE.EXE", "C:\\OTHER.SCR");
    system.screenSaverActive = true;
    EXPECT_TRUE(RegisterSaver(settings, services));
    EXPECT_FALSE(system.screenSaverActive);
    EXPECT_EQ(profile.Value("SYSTEM.INI", "boot", "SCRNSAVE.EXE"), "C:\\OTHER.SCR");
    EXPECT_EQ(system.screenSaverTimeout, 600);
}

}  // namespace
}  // namespace vek
