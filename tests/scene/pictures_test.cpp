// pictures_test.cpp — the scene's pictures: what is loaded at which size, the pictures the program ships, a run
// without the Screenshots folder, and the six photographs taken from a picture folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "jpeg/JpegFolder.h"
#include "jpeg/jpegfile.h"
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

// A picture folder of photographs of several sizes and a damaged file.
class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szDirectory[] = "/tmp/zerod-photos-XXXXXX";
        ASSERT_NE(mkdtemp(szDirectory), nullptr);
        m_sFolder = szDirectory;
        Photo("wide.jpg", 1600, 600, [](unsigned int x, unsigned int) { return x < 800 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
        Photo("tall.jpg", 300, 900, [](unsigned int, unsigned int) { return RGB(0, 255, 0); });
        Photo("small.jpg", 400, 300, [](unsigned int, unsigned int) { return RGB(255, 255, 255); });
        std::string sBroken = m_sFolder + "/broken.jpg";
        FILE* pFile = std::fopen(sBroken.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fputs("not a picture at all", pFile);
        std::fclose(pFile);
        m_vFiles.push_back(sBroken);
        JpegFolder::Use(m_vFiles);
    }
    void TearDown() override
    {
        GameEnd();
        TestResetPlatform();
        JpegFolder::Use({});
        for (const std::string& sFile : m_vFiles)
            std::remove(sFile.c_str());
        rmdir(m_sFolder.c_str());
    }

    template <typename F> void Photo(const char* szName, unsigned int w, unsigned int h, F colourAt)
    {
        std::vector<unsigned char> vRgb(size_t(w) * h * 3);
        for (unsigned int y = 0; y < h; ++y)
            for (unsigned int x = 0; x < w; ++x) {
                COLORREF cr = colourAt(x, y);
                unsigned char* p = &vRgb[(size_t(y) * w + x) * 3];
                p[0] = GetRValue(cr), p[1] = GetGValue(cr), p[2] = GetBValue(cr);
            }
        std::string sPath = m_sFolder + "/" + szName;
        ASSERT_TRUE(JpegFile::RGBToJpegFile(&sPath[0], vRgb.data(), w, h, 1, 95));
        m_vFiles.push_back(sPath);
    }

    // Which photograph slot i shows, told by its pixels: "wide", "tall", "small", "empty", or "?".
    static std::string SlotShows(int i)
    {
        Bitmap* pPicture = g_pScreenshots[i];
        if (pPicture->GetWidth() == 0 && pPicture->GetHeight() == 0)
            return "empty";
        if (pPicture->GetWidth() != 800 || pPicture->GetHeight() != 600)
            return "?";
        HDC hDC = ReferenceFrame(pPicture);
        auto near = [&](int x, int y, COLORREF cr) {
            COLORREF got = GetPixel(hDC, x, y);
            return std::abs(GetRValue(got) - GetRValue(cr)) < 24 && std::abs(GetGValue(got) - GetGValue(cr)) < 24 &&
                   std::abs(GetBValue(got) - GetBValue(cr)) < 24;
        };
        std::string sShows = "?";
        // Wide: red and blue halves between black bars 150 rows high. Tall: green between bars 300 columns
        // wide. Small: white, enlarged over the whole frame.
        if (near(100, 300, RGB(255, 0, 0)) && near(700, 300, RGB(0, 0, 255)) && near(400, 60, RGB(0, 0, 0)) &&
            near(400, 540, RGB(0, 0, 0)))
            sShows = "wide";
        else if (near(400, 300, RGB(0, 255, 0)) && near(150, 300, RGB(0, 0, 0)) && near(650, 300, RGB(0, 0, 0)))
            sShows = "tall";
        else if (near(2, 2, RGB(255, 255, 255)) && near(797, 597, RGB(255, 255, 255)))
            sShows = "small";
        DeleteFrameDC(hDC);
        return sShows;
    }

    std::string m_sFolder;
    std::vector<std::string> m_vFiles;
};

TEST_F(PictureFolderTest, TheSixPhotographsComeFromTheFolderFittedToTheFrame)
{
    std::vector<std::string> vOrders;
    for (DWORD dwClock : {7000u, 7001u, 7002u, 7003u}) {
        ResetWorld(dwClock);
        ASSERT_TRUE(StartSaver());
        std::vector<TestMessageBox> boxes = TestTakeMessageBoxes();
        std::string sOrder;
        int iEmpty = 0;
        std::vector<std::string> vShown;
        for (int i = 0; i < SCENE_FILE_SCREENSHOTS; i++) {
            std::string sShows = SlotShows(i);
            EXPECT_NE(sShows, "?") << "slot " << i;
            iEmpty += sShows == "empty";
            vShown.push_back(sShows);
            sOrder += sShows + " ";
        }
        // Four files for six slots: each of them at least once, the damaged one reported each time it is taken.
        for (const char* szFile : {"wide", "tall", "small", "empty"})
            EXPECT_NE(std::find(vShown.begin(), vShown.end(), szFile), vShown.end()) << szFile << " in " << sOrder;
        ASSERT_EQ(static_cast<int>(boxes.size()), iEmpty) << sOrder;
        for (const TestMessageBox& box : boxes)
            EXPECT_EQ(box.sCaption, "JPEG Fatal Error") << box.sText;
        // The built-in pictures are where they always are.
        for (int i = SCENE_FILE_SCREENSHOTS; i < SCENE_SCREENSHOTS; i++) {
            EXPECT_EQ(g_pScreenshots[i]->GetWidth(), 800);
            EXPECT_EQ(g_pScreenshots[i]->GetHeight(), 600);
        }
        vOrders.push_back(sOrder);
        GameEnd();
        TestResetPlatform();
    }
    // Chosen at random at each start: four starts do not all take the same order.
    EXPECT_NE(std::count(vOrders.begin(), vOrders.end(), vOrders[0]), 4) << vOrders[0];
}

} // namespace
