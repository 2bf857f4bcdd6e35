// command_line_test.cpp — the entry's own options read before the mode rule, wherever they stand, and what is
// left for the mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/CommandLine.h"

namespace {

// Takes the list by value, so the program name can be put in front without changing the caller's
// row, which is still needed for the failure text.
CommandLine Read(std::vector<const char*> vArgs)
{
    // The reader gets its arguments as main does, with the program's name at index 0. Without this
    // entry the first option of a row would stand in the name's place.
    vArgs.insert(vArgs.begin(), "zerod");
    // The count is taken after the insertion, so a row of one argument passes 2. The array has no
    // closing null pointer as main's has, so the count alone marks its end.
    return CommandLineRead(static_cast<int>(vArgs.size()), vArgs.data());
}

// Each row is one command line and all that must come of it. An option may have one dash or two,
// and its value may follow as the next argument or after an equals sign. What is left is joined
// with single spaces: "--window-id", "0x1a", "/s" gives the id "0x1a" and the mode text "/s". Of
// "--version" and "--help" the first one given decides the action.
TEST(CommandLine, ReadsItsOptionsAndLeavesTheRestForTheMode)
{
    struct Case {
        std::vector<const char*> vArgs;
        CommandLine::Action iAction;
        const char* szModeArgs;
        // Kept apart from the text because "--window-id" without a value must still count as
        // given, with an empty id.
        bool bWindowId;
        const char* szWindowId;
        bool bOrdinary;
        const char* szImages;
    } const cases[] = {
        {{}, CommandLine::CL_RUN, "", false, "", false, ""},
        {{"/s"}, CommandLine::CL_RUN, "/s", false, "", false, ""},
        {{"/p", "1234"}, CommandLine::CL_RUN, "/p 1234", false, "", false, ""},
        {{"-p"}, CommandLine::CL_RUN, "-p", false, "", false, ""},
        {{"/c:1234"}, CommandLine::CL_RUN, "/c:1234", false, "", false, ""},
        {{"--root"}, CommandLine::CL_RUN, "", false, "", false, ""},
        {{"-root", "/p"}, CommandLine::CL_RUN, "/p", false, "", false, ""},
        {{"--window-id", "0x1a", "/s"}, CommandLine::CL_RUN, "/s", true, "0x1a", false, ""},
        {{"-window-id=42"}, CommandLine::CL_RUN, "", true, "42", false, ""},
        {{"--window-id"}, CommandLine::CL_RUN, "", true, "", false, ""}, // refused later, by the layer
        {{"-window"}, CommandLine::CL_RUN, "", false, "", true, ""},
        {{"/s", "--window"}, CommandLine::CL_RUN, "/s", false, "", true, ""},
        {{"--images", "/home/me/Pictures", "/s"}, CommandLine::CL_RUN, "/s", false, "", false, "/home/me/Pictures"},
        {{"-images=a b"}, CommandLine::CL_RUN, "", false, "", false, "a b"},
        {{"--windows"}, CommandLine::CL_RUN, "--windows", false, "", false, ""}, // not ours: the mode rule's
        {{"--help"}, CommandLine::CL_HELP, "", false, "", false, ""},
        {{"/s", "-h"}, CommandLine::CL_HELP, "/s", false, "", false, ""},
        {{"-help"}, CommandLine::CL_HELP, "", false, "", false, ""},
        {{"--version", "--help"}, CommandLine::CL_VERSION, "", false, "", false, ""},
        {{"--images"}, CommandLine::CL_RUN, "", false, "", false, ""},  // a warning: the saver's own pictures
        {{"--images="}, CommandLine::CL_RUN, "", false, "", false, ""}, // the same
    };
    for (const Case& c : cases) {
        // The row's arguments joined into one text, so that a failure tells which row it came
        // from.
        std::string sWhat;
        for (const char* szArg : c.vArgs)
            sWhat += std::string(szArg) + " ";
        CommandLine line = Read(c.vArgs);
        EXPECT_EQ(line.iAction, c.iAction) << sWhat;
        EXPECT_EQ(line.sModeArgs, c.szModeArgs) << sWhat;
        EXPECT_EQ(line.bWindowId, c.bWindowId) << sWhat;
        EXPECT_EQ(line.sWindowId, c.szWindowId) << sWhat;
        EXPECT_EQ(line.bOrdinaryWindow, c.bOrdinary) << sWhat;
        // No column of its own: an empty folder has to read as no folder given, so "--images="
        // expects false here, unlike a window id without its value.
        EXPECT_EQ(line.bImages, c.szImages[0] != '\0') << sWhat;
        EXPECT_EQ(line.sImages, c.szImages) << sWhat;
    }
}

// Options of other screen savers that hosts pass, and options without their values: read (values included, so
// that none is taken for the mode), one warning each, and the saver still runs. -display names the display.
TEST(CommandLine, HostOptionsItDoesNotTakeAreIgnoredWithOneWarningEach)
{
    // "-delay" and "-visual" take the next argument with them, while "-fps" and "-mono" stand
    // alone. So "-delay", "20000", "/p", "1" leaves "/p 1", with 20000 named in the warning.
    struct Case {
        std::vector<const char*> vArgs;
        const char* szModeArgs;
        std::vector<const char*> vWarnings; // the start of each warning, in order
        const char* szDisplay;
    } const cases[] = {
        {{"-fps", "--root"}, "", {"-fps: not an option"}, ""},
        {{"-delay", "20000", "/p", "1"}, "/p 1", {"-delay 20000: not an option"}, ""},
        {{"--delay=5", "-mono", "-visual", "default", "/s"},
         "/s",
         {"--delay=5: not an option", "-mono: not an option", "-visual default: not an option"},
         ""},
        {{"-display", ":1", "/s"}, "/s", {}, ":1"},
        {{"--display=host:0.1"}, "", {}, "host:0.1"},
        {{"/s", "-display"}, "/s", {"-display needs a display name"}, ""},
        {{"-images"}, "", {"-images needs a folder"}, ""},
        {{"-fpsx"}, "-fpsx", {}, ""}, // not one of them: the mode rule's
    };
    for (const Case& c : cases) {
        std::string sWhat;
        for (const char* szArg : c.vArgs)
            sWhat += std::string(szArg) + " ";
        CommandLine line = Read(c.vArgs);
        EXPECT_EQ(line.iAction, CommandLine::CL_RUN) << sWhat;
        EXPECT_EQ(line.sModeArgs, c.szModeArgs) << sWhat;
        EXPECT_EQ(line.bDisplay, c.szDisplay[0] != '\0') << sWhat;
        EXPECT_EQ(line.sDisplay, c.szDisplay) << sWhat;
        // Must stop the test on a mismatch, since the loop below indexes the warnings read by the
        // expected count.
        ASSERT_EQ(line.vWarnings.size(), c.vWarnings.size()) << sWhat;
        for (size_t i = 0; i < c.vWarnings.size(); ++i) {
            // A search from the end limited to position 0 yields 0 only when the warning starts
            // with the expected text; the wording after that is free.
            EXPECT_EQ(line.vWarnings[i].rfind(c.vWarnings[i], 0), 0u) << sWhat << ": " << line.vWarnings[i];
            EXPECT_EQ(line.vWarnings[i].find('\n'), std::string::npos) << line.vWarnings[i];
        }
    }
}

TEST(CommandLine, UsageNamesTheProgramAndEveryOption)
{
    std::string sUsage = CommandLineUsage("/usr/local/bin/zerod");
    // The usage shows the last part of the path it was given, without the folders.
    EXPECT_EQ(sUsage.rfind("Usage: zerod ", 0), 0u) << sUsage;
    // Only the presence of each text is checked, so the order and layout of the usage may change
    // freely.
    for (const char* szOption : {"-window", "--window-id ID", "--root", "--images DIR", "-display NAME", "-fps",
                                 "-delay N", "--help", "--version", "/p", "/c", "/s", "32 levels", ".jfif"})
        EXPECT_NE(sUsage.find(szOption), std::string::npos) << szOption;
}

} // namespace
