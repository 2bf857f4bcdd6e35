// WineTestMain.cpp — the main of the Windows test programs: tells them where the source folder is, as a path that
// Windows programs under Wine can open (drive Z: is the build machine's root).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // A variable already set (by a test script) wins.
    if (std::getenv("ZEROD_SOURCE_DIR") == nullptr)
        _putenv_s("ZEROD_SOURCE_DIR", "Z:" ZEROD_SOURCE_DIR_DEFAULT);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
