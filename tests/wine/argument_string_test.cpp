// argument_string_test.cpp — the argument string that the Windows entry cuts from the process command line.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/ArgumentString.h"

namespace {
struct Cut {
    const char* szCommandLine;
    const char* szArguments;
};

class ArgumentStringTest : public testing::TestWithParam<Cut> {};

TEST_P(ArgumentStringTest, DropsTheProgramsNameAndTheBlanksBehindIt)
{
    EXPECT_EQ(std::string(ArgumentString(GetParam().szCommandLine)), GetParam().szArguments);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ArgumentStringTest,
                         testing::Values(Cut{"zerod.scr /s", "/s"}, Cut{"zerod.scr \t /c:1234", "/c:1234"},
                                         // a quoted name may hold blanks, and its own switch-like parts
                                         Cut{"\"C:\\Saver /p\\zerod.scr\" /c:1234", "/c:1234"},
                                         Cut{"\"C:\\x\\zerod.scr\"/p 1234", "/p 1234"},
                                         Cut{"C:\\WINDOWS\\system32\\zerod.scr", ""}, Cut{"zerod.scr   ", ""},
                                         // a quote never closed takes the whole line as the name
                                         Cut{"\"C:\\x\\zerod.scr /s", ""}, Cut{"", ""}));

TEST(ArgumentString, ANullCommandLineIsEmpty)
{
    EXPECT_STREQ(ArgumentString(nullptr), "");
}
} // namespace
