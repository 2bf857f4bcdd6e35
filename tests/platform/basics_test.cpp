// basics_test.cpp — the string helpers, the tick count and the test clock, recorded message boxes and PNG round trips.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <time.h>

#include "platform/sdl/files/PngReader.h"
#include "testing/TestSeams.h"
#include "tools/writers/PngWriter.h"
#include <windows.h>

TEST(Strings, CopyNeverPassesTheGivenLength)
{
    char szField[8];
    std::memset(szField, 'x', sizeof szField);
    lstrcpynA(szField, "a much longer title", sizeof szField);
    EXPECT_STREQ(szField, "a much ");
    EXPECT_EQ(lstrlenA(szField), 7);
    lstrcpynA(szField, "", sizeof szField);
    EXPECT_STREQ(szField, "");
}

TEST(Clock, CountsFromTheSystemsStart)
{
    // The tick count is the time since boot (so two starts of the program seed differently), not since the
    // program started: it agrees with the system's boot clock, taken before and after it.
    auto BootMs = [] {
        timespec now = {};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return static_cast<DWORD>(static_cast<unsigned long long>(now.tv_sec) * 1000ull + now.tv_nsec / 1000000);
    };
    ASSERT_FALSE(TestClockIsEnabled());
    DWORD dwBefore = BootMs();
    DWORD dwTick = GetTickCount();
    DWORD dwAfter = BootMs();
    EXPECT_LE(dwTick - dwBefore, dwAfter - dwBefore); // dwBefore <= dwTick <= dwAfter, across a wrap too
}

TEST(TestClock, ReadsWhatTheTestSets)
{
    TestClockEnable(1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    TestClockAdvance(15);
    EXPECT_EQ(GetTickCount(), 1015u);
    TestClockSet(0xFFFFFFFFu);
    TestClockAdvance(2);
    EXPECT_EQ(GetTickCount(), 1u); // wraps like the system's tick count
    TestClockDisable();
    EXPECT_FALSE(TestClockIsEnabled());
}

TEST(MessageBoxes, RecordedBoxesKeepTextCaptionIconAndOwner)
{
    TestRecordMessageBoxes(true);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_ICONINFORMATION), IDOK);
    std::vector<TestMessageBox> vBoxes = TestTakeMessageBoxes();
    ASSERT_EQ(vBoxes.size(), 1u);
    EXPECT_FALSE(vBoxes[0].bHasOwner);
    EXPECT_EQ(vBoxes[0].sText, "text");
    EXPECT_EQ(vBoxes[0].sCaption, "caption");
    EXPECT_EQ(vBoxes[0].uType, MB_ICONINFORMATION);
    EXPECT_TRUE(TestTakeMessageBoxes().empty());
    TestRecordMessageBoxes(false);
}

TEST(Png, RoundTripKeepsEveryByteAndRejectsGarbage)
{
    const int w = 3, h = 2;
    std::vector<unsigned char> vIn = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0, 255, 0,
                                      10,  20, 30, 40,  50, 60,  70, 80,  90, 1, 2,   3};
    std::string sPath = ::testing::TempDir() + "zerod_png_roundtrip.png";
    ASSERT_TRUE(WritePngRgba(sPath.c_str(), vIn.data(), w, h));
    std::ifstream file(sPath, std::ios::binary);
    std::vector<unsigned char> vFile((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> vOut;
    int iW = 0, iH = 0;
    ASSERT_TRUE(ReadPngRgba(vFile.data(), vFile.size(), vOut, iW, iH));
    EXPECT_EQ(iW, w);
    EXPECT_EQ(iH, h);
    EXPECT_EQ(vOut, vIn);

    // A truncated file and a file that is no PNG leave the outputs alone.
    std::vector<unsigned char> vUntouched = {7};
    int iW2 = -1, iH2 = -1;
    EXPECT_FALSE(ReadPngRgba(vFile.data(), vFile.size() / 2, vUntouched, iW2, iH2));
    const unsigned char abJunk[] = "not a png at all";
    EXPECT_FALSE(ReadPngRgba(abJunk, sizeof abJunk, vUntouched, iW2, iH2));
    EXPECT_EQ(vUntouched, std::vector<unsigned char>{7});
    EXPECT_EQ(iW2, -1);
    std::remove(sPath.c_str());
}
