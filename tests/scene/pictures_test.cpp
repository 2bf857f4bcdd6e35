// pictures_test.cpp — the scene's pictures: what is loaded at which size, the pictures the program ships, and a
// run without the Screenshots folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "testing/TestSeams.h"
#include <windows.h>
#include "scene/Dudezez.h"
#include "tests/scene/SceneTestSupport.h"

namespace {

TEST(PicturesTest, EveryPictureIsLoadedAtItsDrawnSize)
{
    ResetWorld(5000);
    ASSERT_TRUE(StartSaver());
    EXPECT_TRUE(TestTakeMessageBoxes().empty());

    struct Case {
        const char* szName;
        Bitmap* pPicture;
        int iWidth, iHeight;
    } cases[] = {
        {"red", g_icRed, 32, 32},
        {"green", g_icGreen, 40, 40},
        {"blue", g_icBlue, 40, 40},
        {"yellow", g_icYellow, 40, 40},
        {"purple", g_icPurple, 32, 32},
        {"turq", g_icTurq, 32, 32},
        {"bit eye", g_icBitEye, 32, 32},
        {"bit blink", g_icBitBlink, 32, 32},
        {"albino eyes", g_icAlbinoEyes, 40, 40},
        {"ivy eyes", g_icIvyEyes, 40, 40},
        {"ivy pupils", g_icIvyPupils, 40, 40},
        {"black eyes", g_icBlackEyes, 40, 40},
        {"black pupils", g_icBlackPupils, 40, 40},
        {"strand 0 0", g_pStrands[0][0], 128, 128},
        {"strand 0 1", g_pStrands[0][1], 128, 128},
        {"strand 0 2", g_pStrands[0][2], 128, 32},
        {"strand 1 0", g_pStrands[1][0], 98, 128},
        {"strand 1 1", g_pStrands[1][1], 128, 128},
        {"strand 1 2", g_pStrands[1][2], 128, 32},
        {"strand 2 0", g_pStrands[2][0], 128, 128},
        {"strand 2 1", g_pStrands[2][1], 128, 128},
        {"strand 2 2", g_pStrands[2][2], 128, 32},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pPicture, nullptr) << c.szName;
        EXPECT_EQ(c.pPicture->GetWidth(), c.iWidth) << c.szName;
        EXPECT_EQ(c.pPicture->GetHeight(), c.iHeight) << c.szName;
    }
    for (int i = 0; i < 11; i++) {
        ASSERT_NE(g_pScreenshots[i], nullptr) << i;
        EXPECT_GT(g_pScreenshots[i]->GetWidth(), 0) << i;
        EXPECT_GT(g_pScreenshots[i]->GetHeight(), 0) << i;
    }
    for (int i = 6; i < 11; i++) {
        EXPECT_EQ(g_pScreenshots[i]->GetWidth(), 800);
        EXPECT_EQ(g_pScreenshots[i]->GetHeight(), 600);
    }
    for (int i = 0; i < 10; i++)
        EXPECT_NE(g_icBlack[i], nullptr) << i;
    EXPECT_NE(g_ic1Black[0], nullptr);

    // The shade of the dissolve lays alpha 25 over white: 255 - 25 = 230.
    HDC hDC = NewFrameDC();
    PatBlt(hDC, 0, 0, 800, 600, WHITENESS);
    DrawIcon(hDC, 0, 0, g_icBlack[0]);
    EXPECT_NEAR(GetRValue(GetPixel(hDC, 16, 16)), 230, 2);
    EXPECT_EQ(GetPixel(hDC, 32, 32), RGB(255, 255, 255));
    DeleteFrameDC(hDC);

    GameEnd();
    TestResetPlatform();
}

TEST(PicturesTest, WithoutTheScreenshotsFolderTheSaverRunsOnTheBuiltInPictures)
{
    char szDirectory[] = "/tmp/zerod-scene-XXXXXX";
    ASSERT_NE(mkdtemp(szDirectory), nullptr);
    ResetWorld(6000, szDirectory);
    ASSERT_TRUE(StartSaver());

    std::vector<TestMessageBox> boxes = TestTakeMessageBoxes();
    const char* szFiles[] = {"Island1.jpg", "Island2.jpg", "Island3.jpg", "Island4.jpg", "Island5.jpg", "Zuvivir.jpg"};
    ASSERT_EQ(boxes.size(), 6u);
    for (int i = 0; i < 6; i++) {
        EXPECT_NE(boxes[i].sText.find("Can't open"), std::string::npos) << boxes[i].sText;
        EXPECT_NE(boxes[i].sText.find(szFiles[i]), std::string::npos) << boxes[i].sText;
        EXPECT_EQ(g_pScreenshots[i]->GetWidth(), 0);
        EXPECT_EQ(g_pScreenshots[i]->GetHeight(), 0);
    }
    for (int i = 6; i < 11; i++) {
        EXPECT_EQ(g_pScreenshots[i]->GetWidth(), 800);
        EXPECT_EQ(g_pScreenshots[i]->GetHeight(), 600);
    }

    // A reveal and show of an empty slot leave the black buffer alone; the saver runs on through the cycle.
    g_iRandomScreenshot = 2;
    for (int i = 0; i < 300; i++)
        GameCycle();
    EXPECT_EQ(GetPixel(g_hOffscreenDC, 400, 300), RGB(0, 0, 0));
    for (int i = 0; i < 2700; i++)
        GameCycle();
    EXPECT_TRUE(TestTakeMessageBoxes().empty());

    GameEnd();
    TestResetPlatform();
    rmdir(szDirectory);
}

TEST(PicturesTest, BoxesOfMissingAndDamagedScreenshotsComeInTheOrderOfTheFiles)
{
    // 1 and 4 missing, 2 and 5 not pictures at all, 3 and the last one whole.
    char szDirectory[] = "/tmp/zerod-scene-XXXXXX";
    ASSERT_NE(mkdtemp(szDirectory), nullptr);
    const std::string sFolder = std::string(szDirectory) + "/Screenshots";
    ASSERT_EQ(mkdir(sFolder.c_str(), 0700), 0);
    const char* szSource = std::getenv("ZEROD_SOURCE_DIR");
    const std::string sSource = std::string(szSource ? szSource : ZEROD_SOURCE_DIR_DEFAULT) + "/Screenshots/";
    auto fnCopy = [&](const char* szFrom, const char* szTo) {
        std::ifstream in(sSource + szFrom, std::ios::binary);
        std::ofstream out(sFolder + "/" + szTo, std::ios::binary);
        out << in.rdbuf();
    };
    auto fnGarbage = [&](const char* szTo) { std::ofstream(sFolder + "/" + szTo) << "no picture in here"; };
    fnGarbage("Island2.jpg");
    fnCopy("Island3.jpg", "Island3.jpg");
    fnGarbage("Island5.jpg");
    fnCopy("Zuvivir.jpg", "Zuvivir.jpg");

    ResetWorld(6500, szDirectory);
    ASSERT_TRUE(StartSaver());
    std::vector<TestMessageBox> boxes = TestTakeMessageBoxes();
    struct Expected {
        const char* szCaption;
        const char* szPart;
    } expected[] = {{"Error", "Island1.jpg"}, {"JPEG Fatal Error", "Not a JPEG file"}, {"Error", "Island4.jpg"},
                    {"JPEG Fatal Error", "Not a JPEG file"}};
    ASSERT_EQ(boxes.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(boxes[i].sCaption, expected[i].szCaption) << i;
        EXPECT_NE(boxes[i].sText.find(expected[i].szPart), std::string::npos) << boxes[i].sText;
    }
    const int iWidths[] = {0, 0, 800, 0, 0, 800};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(g_pScreenshots[i]->GetWidth(), iWidths[i]) << i;

    GameEnd();
    TestResetPlatform();
    for (const char* sz : {"Island2.jpg", "Island3.jpg", "Island5.jpg", "Zuvivir.jpg"})
        std::remove((sFolder + "/" + sz).c_str());
    rmdir(sFolder.c_str());
    rmdir(szDirectory);
}

} // namespace
