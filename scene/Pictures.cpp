// Pictures.cpp — the scene's inventory of pictures: loaded in one fixed order at start, released at the end.
#include "graphics/Bitmap.h"
#include "jpeg/JpegFolder.h"
#include "scene/Dudezez.h"
#include "scene/FolderPicture.h"
#include <windows.h>

namespace {

// A picture made from an icon resource, drawn at iWidth x iHeight at scale 1.
struct IconPicture {
    Bitmap** ppPicture;
    WORD wId;
    bool bOwnSize; // at the size stored in the resource; otherwise at the standard icon size
    int iWidth;
    int iHeight;
};

const IconPicture kSinglePictures[] = {
    {&g_icRed, 1002, true, 32, 32},         {&g_icGreen, 1006, true, 40, 40},     {&g_icBlue, 1003, true, 40, 40},
    {&g_icYellow, 1005, true, 40, 40},      {&g_icPurple, 1007, false, 32, 32},   {&g_icTurq, 1004, false, 32, 32},
    {&g_icBitEye, 1010, false, 32, 32},     {&g_icBitBlink, 1011, false, 32, 32}, {&g_icAlbinoEyes, 1012, true, 40, 40},
    {&g_icIvyEyes, 1013, true, 40, 40},     {&g_icBlackEyes, 1015, true, 40, 40}, {&g_icIvyPupils, 1014, true, 40, 40},
    {&g_icBlackPupils, 1016, true, 40, 40},
};

// The release order of the single pictures.
Bitmap** const kSingleRelease[] = {
    &g_icRed,      &g_icGreen,      &g_icBlue,    &g_icPurple,    &g_icYellow,    &g_icTurq,        &g_icBitEye,
    &g_icBitBlink, &g_icAlbinoEyes, &g_icIvyEyes, &g_icIvyPupils, &g_icBlackEyes, &g_icBlackPupils,
};

constexpr WORD FIRST_SHADE = 1017;
constexpr WORD FAINT_SHADE = 1027;
constexpr UINT FIRST_BUILTIN_PICTURE = 2000;
constexpr UINT FIRST_STRAND_BITMAP = 2008; // schemes 1 and 2, three kinds each
constexpr WORD FIRST_STRAND_ICON = 2005;   // scheme 0

HICON LoadIconOwnSize(WORD wId)
{
    return static_cast<HICON>(LoadImageA(g_hInstance, MAKEINTRESOURCEA(wId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

Bitmap* IconBitmap(const IconPicture& icon)
{
    HICON hIcon = icon.bOwnSize ? LoadIconOwnSize(icon.wId) : LoadIconA(g_hInstance, MAKEINTRESOURCEA(icon.wId));
    return new Bitmap(icon.iWidth, icon.iHeight, hIcon, g_hInstance);
}

void DeletePicture(Bitmap*& pPicture)
{
    delete pPicture;
    pPicture = nullptr;
}

void ReleaseIcon(HICON& hIcon)
{
    if (hIcon)
        DestroyIcon(hIcon);
    hIcon = nullptr;
}

// Every picture global in the release order: the single pictures, the shades, the screenshots, the strands.
template <typename OnPicture, typename OnIcon> void ForEachPictureGlobal(OnPicture fnPicture, OnIcon fnIcon)
{
    for (Bitmap** ppPicture : kSingleRelease)
        fnPicture(*ppPicture);

    for (HICON& hIcon : g_ic1Black)
        fnIcon(hIcon);
    for (HICON& hIcon : g_icBlack)
        fnIcon(hIcon);

    // A photograph may fill several slots: the later slots are forgotten first, so it is handed over once.
    for (int i = SCENE_SCREENSHOTS - 1; i > 0; i--)
        for (int j = 0; j < i; j++)
            if (g_pScreenshots[i] == g_pScreenshots[j])
                g_pScreenshots[i] = nullptr;
    for (Bitmap*& pPicture : g_pScreenshots)
        fnPicture(pPicture);

    for (auto& row : g_pStrands)
        for (Bitmap*& pPicture : row)
            fnPicture(pPicture);
}

} // namespace

void LoadPictures(HDC hDC)
{
    for (const IconPicture& icon : kSinglePictures)
        *icon.ppPicture = IconBitmap(icon);

    for (int i = 0; i < SCENE_SHADES; i++)
        g_icBlack[i] = LoadIconA(g_hInstance, MAKEINTRESOURCEA(static_cast<WORD>(FIRST_SHADE + i)));
    g_ic1Black[0] = LoadIconA(g_hInstance, MAKEINTRESOURCEA(FAINT_SHADE));

    // The pictures beside the program, or photographs chosen at random from the picture folder the user named,
    // fitted to the frame; one after the other, so a file that cannot be read is reported in a box in its turn
    // and stays empty.
    if (JpegFolder::IsInUse()) {
        int aiChosen[SCENE_FILE_SCREENSHOTS];
        FolderPicture::ChooseFiles(static_cast<int>(JpegFolder::GetCount()), SCENE_FILE_SCREENSHOTS, aiChosen);
        // Fewer files than slots: a file taken again shares the picture made of it, decoded once.
        for (int i = 0; i < SCENE_FILE_SCREENSHOTS; i++) {
            g_pScreenshots[i] = nullptr;
            for (int j = 0; j < i && !g_pScreenshots[i]; j++)
                if (aiChosen[j] == aiChosen[i])
                    g_pScreenshots[i] = g_pScreenshots[j];
            if (!g_pScreenshots[i])
                g_pScreenshots[i] = new FolderPicture(hDC, const_cast<char*>(JpegFolder::GetFile(aiChosen[i])),
                                                      SCENE_WIDTH, SCENE_HEIGHT);
        }
    } else {
        char szFiles[SCENE_FILE_SCREENSHOTS][32] = {"Screenshots\\Island1.jpg", "Screenshots\\Island2.jpg",
                                                    "Screenshots\\Island3.jpg", "Screenshots\\Island4.jpg",
                                                    "Screenshots\\Island5.jpg", "Screenshots\\Zuvivir.jpg"};
        for (int i = 0; i < SCENE_FILE_SCREENSHOTS; i++)
            g_pScreenshots[i] = new Bitmap(hDC, szFiles[i], 0);
    }
    for (int i = SCENE_FILE_SCREENSHOTS; i < SCENE_SCREENSHOTS; i++)
        g_pScreenshots[i] = new Bitmap(hDC, FIRST_BUILTIN_PICTURE + (i - SCENE_FILE_SCREENSHOTS), g_hInstance);

    // Strands: falling diagonal, rising diagonal, horizontal.
    const int iStrandWidth[3] = {128, 128, 128};
    const int iStrandHeight[3] = {128, 128, 32};
    for (int k = 0; k < 3; k++)
        g_pStrands[0][k] = new Bitmap(iStrandWidth[k], iStrandHeight[k],
                                      LoadIconOwnSize(static_cast<WORD>(FIRST_STRAND_ICON + k)), g_hInstance);
    for (int iScheme = 1; iScheme < 3; iScheme++)
        for (int k = 0; k < 3; k++)
            g_pStrands[iScheme][k] = new Bitmap(hDC, FIRST_STRAND_BITMAP + 3 * (iScheme - 1) + k, g_hInstance);
}

void FreePictures()
{
    // The cones of schemes 0 to 2 share their pictures with the balls: each is deleted here, once.
    ForEachPictureGlobal(DeletePicture, ReleaseIcon);
}

void ForgetPictures()
{
    ForEachPictureGlobal([](Bitmap*& pPicture) { pPicture = nullptr; }, [](HICON& hIcon) { hIcon = nullptr; });
}
