// pictures_test.cpp — the scene's pictures: what is loaded at which size, which source each slot shows, the
// shades' alpha, the pictures the program ships, a run without the Screenshots folder, and the six photographs
// taken from a picture folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "jpeg/JpegFolder.h"
#include "jpeg/jpegfile.h"
#include "scene/Dudezez.h"
#include "testing/TestSeams.h"
#include "tests/scene/SceneTestSupport.h"
#include <windows.h>

namespace {

// Starts the saver headless and checks what its picture globals hold: sizes, content against a
// fresh load from the listed source, the alpha of the shade icons, and the message boxes raised by
// unreadable files. The picture globals are filled by StartSaver, so tests call ResetWorld before
// it, and GameEnd and TestResetPlatform once the checks are done. Slots 0 to 5 of g_pScreenshots
// come from files, slots 6 to 10 from resources; an unreadable file leaves an empty slot and does
// not stop the start. Content is judged by drawing a picture and reading its pixels back.
TEST(PicturesTest, EveryPictureIsLoadedAtItsDrawnSize)
{
    ResetWorld(5000);
    ASSERT_TRUE(StartSaver());
    // A file that cannot be opened or decoded raises a box, so an empty list means that the file
    // pictures were read.
    EXPECT_TRUE(TestTakeMessageBoxes().empty());

    // Slots are listed singly because sizes differ within a group: strand 1 0 is 98 wide where 0 0
    // and 2 0 are 128, and pictures of 32 stand beside others of 40.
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
    // A file picture may have any size here except 0, which is what a failed load leaves. The
    // built-in ones, from 6 on, must fill the frame exactly.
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
    // DrawIcon covers pixels 0 to 31 in both directions, so (32, 32) is the first one outside and
    // keeps its white.
    EXPECT_EQ(GetPixel(hDC, 32, 32), RGB(255, 255, 255));
    DeleteFrameDC(hDC);

    GameEnd();
    TestResetPlatform();
}

// Where each picture slot's content comes from, as the inventory gives it.
enum class Source { IconOwnSize, IconStandardSize, BitmapResource, JpegFile };

struct SlotCase {
    const char* szName;
    // The address of the global, not its value, so that the table names the slot itself and the
    // loop reads it when comparing.
    Bitmap* const* ppSlot;
    Source source;
    int iId;             // the resource, for the three resource sources
    const char* szFile;  // the file, for JpegFile
    int iWidth, iHeight; // the drawn size
};

// The picture that the inventory puts in a slot, made anew from its source.
Bitmap* PictureFromSource(const SlotCase& c, HDC hReference)
{
    // The caller owns the returned picture and has to delete it.
    HINSTANCE hInstance = GetModuleHandleA(nullptr);
    switch (c.source) {
    case Source::IconOwnSize: {
        // Width and height 0 without LR_DEFAULTSIZE make LoadImage take the resource's own size;
        // LoadIcon in the next case gives the system's standard size instead.
        HANDLE hIcon = LoadImageA(hInstance, MAKEINTRESOURCEA(c.iId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
        return new Bitmap(c.iWidth, c.iHeight, static_cast<HICON>(hIcon), hInstance);
    }
    case Source::IconStandardSize:
        return new Bitmap(c.iWidth, c.iHeight, LoadIconA(hInstance, MAKEINTRESOURCEA(c.iId)), hInstance);
    case Source::BitmapResource:
        return new Bitmap(hReference, static_cast<UINT>(c.iId), hInstance);
    case Source::JpegFile: {
        // A local copy, because the constructor is given a writable char pointer and szFile is
        // const.
        std::string sFile = c.szFile;
        return new Bitmap(hReference, &sFile[0], 0);
    }
    }
    // The four sources return above; this covers a value outside the enum.
    return nullptr;
}

// The picture drawn at (0, 0) over a blue-grey frame (so that both its colour and its alpha show), read every
// iStep pixels over its drawn size.
std::vector<COLORREF> Look(Bitmap* pPicture, int iWidth, int iHeight, int iStep)
{
    HDC hDC = NewFrameDC();
    HBRUSH hBrush = CreateSolidBrush(RGB(40, 90, 160));
    RECT rc = {0, 0, 800, 600};
    // Transparent pixels show this colour, RGB(40, 90, 160). On a black or white ground, black or
    // white parts of a picture could not be told from holes.
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
    // Magenta is passed as the colour to leave out. Slot and source are drawn with the same
    // arguments, so a difference in the result comes from the pictures themselves.
    pPicture->Draw(hDC, 0, 0, TRUE, RGB(255, 0, 255), 1.0f, 1.0f);
    std::vector<COLORREF> vPixels;
    // One entry per grid point, row by row: 800 x 600 at step 5 gives 160 x 120 = 19200 entries,
    // 128 x 128 at step 1 gives 16384. Equal arguments give equal lengths, which the comparison by
    // index relies on.
    for (int y = 0; y < iHeight; y += iStep)
        for (int x = 0; x < iWidth; x += iStep)
            vPixels.push_back(GetPixel(hDC, x, y));
    DeleteFrameDC(hDC);
    return vPixels;
}

// Each slot shows its own resource or file, told apart by content: pictures of one size (the three pairs of
// eyes, the pupils, the rising and falling strands, the five built-in and six file pictures) would pass any
// size check in each other's slots.
TEST(PicturesTest, EverySlotShowsItsOwnSource)
{
    ResetWorld(5000);
    ASSERT_TRUE(StartSaver());
    // The names of the globals are no guide to their content: g_icGreen shows the white ball and
    // g_icYellow the green one. A slot given another resource needs its row changed here.
    const SlotCase kSlots[] = {
        {"red cone", &g_icRed, Source::IconOwnSize, 1002, nullptr, 32, 32},
        {"white ball", &g_icGreen, Source::IconOwnSize, 1006, nullptr, 40, 40},
        {"black ball", &g_icBlue, Source::IconOwnSize, 1003, nullptr, 40, 40},
        {"green ball", &g_icYellow, Source::IconOwnSize, 1005, nullptr, 40, 40},
        {"lips cone", &g_icPurple, Source::IconStandardSize, 1007, nullptr, 32, 32},
        {"ring cone", &g_icTurq, Source::IconStandardSize, 1004, nullptr, 32, 32},
        {"eye dot", &g_icBitEye, Source::IconStandardSize, 1010, nullptr, 32, 32},
        {"closed eye", &g_icBitBlink, Source::IconStandardSize, 1011, nullptr, 32, 32},
        {"white ball's eyes", &g_icAlbinoEyes, Source::IconOwnSize, 1012, nullptr, 40, 40},
        {"green ball's eyes", &g_icIvyEyes, Source::IconOwnSize, 1013, nullptr, 40, 40},
        {"green ball's pupils", &g_icIvyPupils, Source::IconOwnSize, 1014, nullptr, 40, 40},
        {"black ball's eyes", &g_icBlackEyes, Source::IconOwnSize, 1015, nullptr, 40, 40},
        {"black ball's pupils", &g_icBlackPupils, Source::IconOwnSize, 1016, nullptr, 40, 40},
        {"picture 0", &g_pScreenshots[0], Source::JpegFile, 0, "Screenshots\\Island1.jpg", 800, 600},
        {"picture 1", &g_pScreenshots[1], Source::JpegFile, 0, "Screenshots\\Island2.jpg", 800, 600},
        {"picture 2", &g_pScreenshots[2], Source::JpegFile, 0, "Screenshots\\Island3.jpg", 800, 600},
        {"picture 3", &g_pScreenshots[3], Source::JpegFile, 0, "Screenshots\\Island4.jpg", 800, 600},
        {"picture 4", &g_pScreenshots[4], Source::JpegFile, 0, "Screenshots\\Island5.jpg", 800, 600},
        {"picture 5", &g_pScreenshots[5], Source::JpegFile, 0, "Screenshots\\Zuvivir.jpg", 800, 600},
        {"picture 6", &g_pScreenshots[6], Source::BitmapResource, 2000, nullptr, 800, 600},
        {"picture 7", &g_pScreenshots[7], Source::BitmapResource, 2001, nullptr, 800, 600},
        {"picture 8", &g_pScreenshots[8], Source::BitmapResource, 2002, nullptr, 800, 600},
        {"picture 9", &g_pScreenshots[9], Source::BitmapResource, 2003, nullptr, 800, 600},
        {"picture 10", &g_pScreenshots[10], Source::BitmapResource, 2004, nullptr, 800, 600},
        {"white falling strand", &g_pStrands[0][0], Source::IconOwnSize, 2005, nullptr, 128, 128},
        {"white rising strand", &g_pStrands[0][1], Source::IconOwnSize, 2006, nullptr, 128, 128},
        {"white horizontal strand", &g_pStrands[0][2], Source::IconOwnSize, 2007, nullptr, 128, 32},
        {"black falling strand", &g_pStrands[1][0], Source::BitmapResource, 2008, nullptr, 98, 128},
        {"black rising strand", &g_pStrands[1][1], Source::BitmapResource, 2009, nullptr, 128, 128},
        {"black horizontal strand", &g_pStrands[1][2], Source::BitmapResource, 2010, nullptr, 128, 32},
        {"green falling strand", &g_pStrands[2][0], Source::BitmapResource, 2011, nullptr, 128, 128},
        {"green rising strand", &g_pStrands[2][1], Source::BitmapResource, 2012, nullptr, 128, 128},
        {"green horizontal strand", &g_pStrands[2][2], Source::BitmapResource, 2013, nullptr, 128, 32},
    };
    HWND hWindow = g_pGame->GetWindow();
    // The bitmap and JPEG constructors take a reference device context; the window's own serves
    // for the whole loop and is released after it.
    HDC hReference = GetDC(hWindow);
    std::vector<std::vector<COLORREF>> vExpected;
    for (const SlotCase& c : kSlots) {
        SCOPED_TRACE(c.szName);
        ASSERT_NE(*c.ppSlot, nullptr);
        Bitmap* pSource = PictureFromSource(c, hReference);
        int iStep = c.iWidth > 200 ? 5 : 1; // a grid of the full-screen pictures, every pixel of the small ones
        // Kept in the order of kSlots, so that index i means the same slot in the pair check
        // below.
        vExpected.push_back(Look(pSource, c.iWidth, c.iHeight, iStep));
        delete pSource;
        std::vector<COLORREF> vSlot = Look(*c.ppSlot, c.iWidth, c.iHeight, iStep);
        // Counting first gives one message with the number of wrong pixels instead of a failure
        // for each of up to 19200.
        size_t uDiffering = 0;
        for (size_t i = 0; i < vSlot.size(); i++)
            uDiffering += vSlot[i] != vExpected.back()[i];
        EXPECT_EQ(uDiffering, 0u) << "of " << vSlot.size() << " pixels";
    }
    ReleaseDC(hWindow, hReference);

    // The sources of one size look different from each other, so that the comparison above tells them apart.
    const size_t uSlots = sizeof kSlots / sizeof kSlots[0];
    // Pairs of different size are skipped, since the size test tells them apart. Two sources that
    // looked the same would let swapped slots pass the comparison above unnoticed.
    for (size_t i = 0; i < uSlots; i++)
        for (size_t j = i + 1; j < uSlots; j++)
            if (kSlots[i].iWidth == kSlots[j].iWidth && kSlots[i].iHeight == kSlots[j].iHeight) {
                EXPECT_NE(vExpected[i], vExpected[j]) << kSlots[i].szName << " and " << kSlots[j].szName;
            }

    GameEnd();
    TestResetPlatform();
}

// The shade slots hold black squares of rising alpha: over white the dissolve's tile (slot 0) leaves 230, the
// wipe's square (slot 4) 128.
TEST(PicturesTest, ShadeSlotsDarkenByTheirOwnAlpha)
{
    ResetWorld(5000);
    ASSERT_TRUE(StartSaver());
    // One alpha per slot of g_icBlack, from about a tenth to nearly opaque: slot 4 with 127 leaves
    // 255 - 127 = 128 of white.
    const int kAlpha[SCENE_SHADES] = {25, 51, 76, 102, 127, 153, 179, 204, 230, 253};
    HDC hDC = NewFrameDC();
    // One round more than there are shades: the last takes g_ic1Black[0], whose alpha of 2 leaves
    // 253.
    for (int i = 0; i <= SCENE_SHADES; i++) {
        HICON hShade = i < SCENE_SHADES ? g_icBlack[i] : g_ic1Black[0];
        int iAlpha = i < SCENE_SHADES ? kAlpha[i] : 2;
        // White again for each shade, or the layers would add up: shade 1 over the 230 left by
        // shade 0 would give 184 instead of 204.
        PatBlt(hDC, 0, 0, 800, 600, WHITENESS);
        DrawIcon(hDC, 100, 100, hShade);
        // First, middle and last pixel of the 32 x 32 square drawn at (100, 100); (132, 132) below
        // lies just outside. Equal channels rule out a tint.
        for (POINT pt : {POINT{100, 100}, POINT{116, 116}, POINT{131, 131}}) {
            COLORREF cr = GetPixel(hDC, pt.x, pt.y);
            EXPECT_NEAR(GetRValue(cr), 255 - iAlpha, 1) << "shade " << i;
            EXPECT_EQ(GetRValue(cr), GetGValue(cr)) << "shade " << i;
            EXPECT_EQ(GetRValue(cr), GetBValue(cr)) << "shade " << i;
        }
        EXPECT_EQ(GetPixel(hDC, 132, 132), RGB(255, 255, 255)) << "shade " << i;
    }
    DeleteFrameDC(hDC);
    GameEnd();
    TestResetPlatform();
}

TEST(PicturesTest, WithoutTheScreenshotsFolderTheSaverRunsOnTheBuiltInPictures)
{
    // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
    // characters in place. The new directory is empty, so there is no Screenshots folder in it.
    char szDirectory[] = "/tmp/zerod-scene-XXXXXX";
    ASSERT_NE(mkdtemp(szDirectory), nullptr);
    ResetWorld(6000, szDirectory);
    ASSERT_TRUE(StartSaver());

    std::vector<TestMessageBox> boxes = TestTakeMessageBoxes();
    const char* szFiles[] = {"Island1.jpg", "Island2.jpg", "Island3.jpg", "Island4.jpg", "Island5.jpg", "Zuvivir.jpg"};
    ASSERT_EQ(boxes.size(), 6u);
    // Box i belongs to slot i: the files are read in the order of the slots, with one box for each
    // failure.
    for (int i = 0; i < 6; i++) {
        EXPECT_NE(boxes[i].sText.find("Can't open"), std::string::npos) << boxes[i].sText;
        EXPECT_NE(boxes[i].sText.find(szFiles[i]), std::string::npos) << boxes[i].sText;
        // A failed load leaves a Bitmap of 0 x 0 in the slot and not null, so its size can still
        // be asked for.
        EXPECT_EQ(g_pScreenshots[i]->GetWidth(), 0);
        EXPECT_EQ(g_pScreenshots[i]->GetHeight(), 0);
    }
    for (int i = 6; i < 11; i++) {
        EXPECT_EQ(g_pScreenshots[i]->GetWidth(), 800);
        EXPECT_EQ(g_pScreenshots[i]->GetHeight(), 600);
    }

    // A reveal and show of an empty slot leave the black buffer alone; the saver runs on through the cycle.
    g_iRandomScreenshot = 2;
    // The reveal is over after 100 cycles, so 300 go well past it.
    for (int i = 0; i < 300; i++)
        GameCycle();
    EXPECT_EQ(GetPixel(g_hOffscreenDC, 400, 300), RGB(0, 0, 0));
    for (int i = 0; i < 2700; i++)
        GameCycle();
    // The start has reported the failures already; 3000 cycles in all must not raise further
    // boxes.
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
    // The environment variable takes precedence over the path set at compile time, so the whole
    // pictures can be taken from another source folder.
    const char* szSource = std::getenv("ZEROD_SOURCE_DIR");
    const std::string sSource = std::string(szSource ? szSource : ZEROD_SOURCE_DIR_DEFAULT) + "/Screenshots/";
    // Binary mode on both sides passes the JPEG bytes unchanged. The streams close when the lambda
    // returns, so each file is complete before the saver starts.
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
    // A file that cannot be opened is reported with its name. One that opens but does not decode
    // is recognised here by the decoder's message alone, so its place in the order ties it to
    // Island2 or Island5.
    struct Expected {
        const char* szCaption;
        const char* szPart;
    } expected[] = {{"Error", "Island1.jpg"},
                    {"JPEG Fatal Error", "Not a JPEG file"},
                    {"Error", "Island4.jpg"},
                    {"JPEG Fatal Error", "Not a JPEG file"}};
    ASSERT_EQ(boxes.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(boxes[i].sCaption, expected[i].szCaption) << i;
        EXPECT_NE(boxes[i].sText.find(expected[i].szPart), std::string::npos) << boxes[i].sText;
    }
    // Both kinds of failure end in width 0, and the whole files load although bad ones were read
    // before them.
    const int iWidths[] = {0, 0, 800, 0, 0, 800};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(g_pScreenshots[i]->GetWidth(), iWidths[i]) << i;

    GameEnd();
    TestResetPlatform();
    // rmdir removes empty directories only, so the files go first, then Screenshots, then the
    // directory above it. Island1 and Island4 were not created.
    for (const char* sz : {"Island2.jpg", "Island3.jpg", "Island5.jpg", "Zuvivir.jpg"})
        std::remove((sFolder + "/" + sz).c_str());
    rmdir(sFolder.c_str());
    rmdir(szDirectory);
}

// Photographs of the sizes cameras make, as screenshots: a phone's 12 megapixels and a camera's 24 are loaded at
// their own size and the show draws their top-left 800 x 600 unscaled; one wider than any bitmap is refused with
// the decoder's box and stays empty.
TEST(PicturesTest, CameraPhotographsAreShownFromTheirTopLeft)
{
    char szDirectory[] = "/tmp/zerod-scene-XXXXXX";
    ASSERT_NE(mkdtemp(szDirectory), nullptr);
    const std::string sFolder = std::string(szDirectory) + "/Screenshots";
    ASSERT_EQ(mkdir(sFolder.c_str(), 0700), 0);
    // Ramps that tell every place of the top left apart and would show any scaling or shift.
    auto fnColour = [](int x, int y, int iSlot) {
        return RGB(static_cast<BYTE>(x / 4 % 256), static_cast<BYTE>(y / 4 % 256), static_cast<BYTE>(60 + 90 * iSlot));
    };
    struct Photo {
        const char* szName;
        int w, h;
    } const photos[] = {{"Island1.jpg", 4000, 3000}, {"Island2.jpg", 6000, 4000}, {"Island3.jpg", 17000, 16}};
    for (int i = 0; i < 3; i++) {
        const Photo& photo = photos[i];
        std::vector<unsigned char> vRgb(size_t(photo.w) * photo.h * 3);
        for (int y = 0; y < photo.h; y++)
            for (int x = 0; x < photo.w; x++) {
                unsigned char* p = &vRgb[(size_t(y) * photo.w + x) * 3];
                COLORREF cr = fnColour(x, y, i);
                p[0] = GetRValue(cr), p[1] = GetGValue(cr), p[2] = GetBValue(cr);
            }
        std::string sPath = sFolder + "/" + photo.szName;
        ASSERT_TRUE(JpegFile::RGBToJpegFile(&sPath[0], vRgb.data(), photo.w, photo.h, 1, 90)) << photo.szName;
    }

    ResetWorld(6600, szDirectory);
    ASSERT_TRUE(StartSaver());
    std::vector<TestMessageBox> boxes = TestTakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 4u); // the too wide one, then the three missing files
    EXPECT_EQ(boxes[0].sText.rfind("JpegFile :\nOut of memory for ", 0), 0u) << boxes[0].sText;
    for (int i = 1; i < 4; i++)
        EXPECT_NE(boxes[i].sText.find("Can't open"), std::string::npos) << boxes[i].sText;
    EXPECT_EQ(g_pScreenshots[0]->GetWidth(), 4000);
    EXPECT_EQ(g_pScreenshots[0]->GetHeight(), 3000);
    EXPECT_EQ(g_pScreenshots[1]->GetWidth(), 6000);
    EXPECT_EQ(g_pScreenshots[1]->GetHeight(), 4000);
    EXPECT_EQ(g_pScreenshots[2]->GetWidth(), 0);
    EXPECT_EQ(g_pScreenshots[2]->GetHeight(), 0);

    for (int iSlot = 0; iSlot < 3; iSlot++) {
        // The show phase of that slot, painted into the buffer, which starts black.
        PatBlt(g_hOffscreenDC, 0, 0, 800, 600, BLACKNESS);
        g_bScreenshot = TRUE;
        g_iFade = 0;
        g_iFadeCount = 0;
        g_iRandomScreenshot = iSlot;
        GamePaint(g_hOffscreenDC);
        int iOff = 0;
        for (int y = 2; y < 600; y += 37)
            for (int x = 2; x < 800; x += 41) {
                const COLORREF cr = GetPixel(g_hOffscreenDC, x, y);
                const COLORREF crWant = iSlot < 2 ? fnColour(x, y, iSlot) : RGB(0, 0, 0);
                iOff += std::abs(GetRValue(cr) - GetRValue(crWant)) > 8 ||
                        std::abs(GetGValue(cr) - GetGValue(crWant)) > 8 ||
                        std::abs(GetBValue(cr) - GetBValue(crWant)) > 8;
            }
        EXPECT_EQ(iOff, 0) << "slot " << iSlot;
    }

    GameEnd();
    TestResetPlatform();
    for (const Photo& photo : photos)
        std::remove((sFolder + "/" + photo.szName).c_str());
    rmdir(sFolder.c_str());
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
        // Fitted to 800 x 600 with their shape kept, the three give different layouts: 1600 x 600
        // halves to 800 x 300 and leaves 150 rows above and below, 300 x 900 becomes 200 x 600
        // with 300 columns on either side, and 400 x 300 doubles to fill the frame.
        Photo("wide.jpg", 1600, 600,
              [](unsigned int x, unsigned int) { return x < 800 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
        Photo("tall.jpg", 300, 900, [](unsigned int, unsigned int) { return RGB(0, 255, 0); });
        Photo("small.jpg", 400, 300, [](unsigned int, unsigned int) { return RGB(255, 255, 255); });
        std::string sBroken = m_sFolder + "/broken.jpg";
        FILE* pFile = std::fopen(sBroken.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fputs("not a picture at all", pFile);
        std::fclose(pFile);
        m_vFiles.push_back(sBroken);
        // Called when the list is complete, and before the test starts the saver, which takes its
        // photographs from it.
        JpegFolder::Use(m_vFiles);
    }
    void TearDown() override
    {
        GameEnd();
        TestResetPlatform();
        // The empty list keeps these paths from staying set for later tests once the files are
        // removed below.
        JpegFolder::Use({});
        for (const std::string& sFile : m_vFiles)
            std::remove(sFile.c_str());
        rmdir(m_sFolder.c_str());
    }

    // Writes a JPEG of w x h pixels coloured by colourAt(x, y). The path joins m_vFiles after the
    // write has succeeded, so the list serves both JpegFolder and the removal in TearDown.
    template <typename F> void Photo(const char* szName, unsigned int w, unsigned int h, F colourAt)
    {
        std::vector<unsigned char> vRgb(size_t(w) * h * 3);
        for (unsigned int y = 0; y < h; ++y)
            for (unsigned int x = 0; x < w; ++x) {
                COLORREF cr = colourAt(x, y);
                // Three bytes per pixel, red first, and no padding between rows: pixel (800, 1) of
                // the picture 1600 wide starts at (1600 + 800) x 3 = 7200.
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
        // Asked before anything is drawn, since a picture of 0 x 0 has no pixels to judge by.
        if (pPicture->GetWidth() == 0 && pPicture->GetHeight() == 0)
            return "empty";
        if (pPicture->GetWidth() != 800 || pPicture->GetHeight() != 600)
            return "?";
        HDC hDC = ReferenceFrame(pPicture);
        // JPEG coding shifts colours a little, so a channel may be off by up to 23. The colours
        // used differ from each other by 255 in at least one channel, so the tolerance cannot
        // confuse them.
        auto near = [&](int x, int y, COLORREF cr) {
            COLORREF got = GetPixel(hDC, x, y);
            return std::abs(GetRValue(got) - GetRValue(cr)) < 24 && std::abs(GetGValue(got) - GetGValue(cr)) < 24 &&
                   std::abs(GetBValue(got) - GetBValue(cr)) < 24;
        };
        // The probes lie well away from the edges, where scaling may blend colours: row 60 in the
        // bar of rows 0 to 149, column 150 in the bar of columns 0 to 299. A picture that fits
        // none of the three layouts stays a question mark.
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
        // Four files for six slots: each of them at least once, and each decoded once: slots that show the same
        // file hold the same picture, and the damaged one is reported once however often it is taken.
        for (const char* szFile : {"wide", "tall", "small", "empty"})
            EXPECT_NE(std::find(vShown.begin(), vShown.end(), szFile), vShown.end()) << szFile << " in " << sOrder;
        EXPECT_GE(iEmpty, 1) << sOrder;
        std::set<Bitmap*> setPictures(g_pScreenshots, g_pScreenshots + SCENE_FILE_SCREENSHOTS);
        EXPECT_EQ(setPictures.size(), 4u) << sOrder;
        for (int i = 0; i < SCENE_FILE_SCREENSHOTS; i++)
            for (int j = 0; j < i; j++)
                EXPECT_EQ(vShown[i] == vShown[j], g_pScreenshots[i] == g_pScreenshots[j]) << i << ", " << j;
        ASSERT_EQ(boxes.size(), 1u) << sOrder;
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
