// Inventory.cpp — the table of small pictures, in id order.
#include "tools/artgen/Inventory.h"

#include "tools/artgen/BallPainter.h"
#include "tools/artgen/EyePainter.h"
#include "tools/artgen/ShadePainter.h"
#include "tools/artgen/StrandPainter.h"

// Pairs each picture's id and file name with a callable that paints it. Building a list paints
// nothing: the work happens when a caller runs fnPaint, and again on every further run. Entries
// are appended in ascending id order, so a new picture has to be inserted at its place rather than
// added at the end. Both functions return a fresh vector by value and share no state.
std::vector<InventoryItem> SmallPictures()
{
    std::vector<InventoryItem> v = {
        {1000, PICTURE_ICON, "1000_class_icon.png", [] { return PaintClassIcon(32); }},
        {1001, PICTURE_ICON, "1001_class_icon_small.png", [] { return PaintClassIcon(32); }},
        {1002, PICTURE_ICON, "1002_ball_red_glass.png", [] { return PaintRedGlassBall(32); }},
        {1003, PICTURE_ICON, "1003_ball_black.png", [] { return PaintBlackBall(40); }},
        {1004, PICTURE_ICON, "1004_cone_ring.png", [] { return PaintRingCone(32); }},
        {1005, PICTURE_ICON, "1005_ball_green_leaf.png", [] { return PaintLeafBall(40); }},
        {1006, PICTURE_ICON, "1006_ball_white_glass.png", [] { return PaintWhiteGlassBall(40); }},
        {1007, PICTURE_ICON, "1007_ball_red_lips.png", [] { return PaintLipsBall(32); }},
        {1010, PICTURE_ICON, "1010_eye_dot.png", PaintBitEye},
        {1011, PICTURE_ICON, "1011_eye_closed.png", PaintBitBlink},
        {1012, PICTURE_ICON, "1012_eyes_white_ball.png", PaintAlbinoEyes},
        {1013, PICTURE_ICON, "1013_eyes_green_ball.png", PaintIvyEyes},
        {1014, PICTURE_ICON, "1014_pupils_green_ball.png", PaintIvyPupils},
        {1015, PICTURE_ICON, "1015_eyes_black_ball.png", PaintBlackEyes},
        {1016, PICTURE_ICON, "1016_pupils_black_ball.png", PaintBlackPupils},
    };
    // Runs in step with kShadeAlphas and the ids: i = 3 gives id 1020, "1020_shade_102.png" and
    // alpha 102. Nothing checks that the number in the name matches the alpha, so change them
    // together.
    static const char* const kShadeFiles[] = {
        "1017_shade_025.png", "1018_shade_051.png", "1019_shade_076.png", "1020_shade_102.png", "1021_shade_127.png",
        "1022_shade_153.png", "1023_shade_179.png", "1024_shade_204.png", "1025_shade_230.png", "1026_shade_253.png"};
    static const uint8_t kShadeAlphas[] = {25, 51, 76, 102, 127, 153, 179, 204, 230, 253};
    // The bound is the length of both arrays. An eleventh entry would take id 1027, which the next
    // shade already uses.
    for (int i = 0; i < 10; ++i) {
        // Captured by value, because the painter runs long after this local is gone.
        uint8_t uAlpha = kShadeAlphas[i];
        v.push_back({1017 + i, PICTURE_ICON, kShadeFiles[i], [uAlpha] { return PaintShade(32, uAlpha); }});
    }
    v.push_back({1027, PICTURE_ICON, "1027_shade_002.png", [] { return PaintShade(32, 2); }});
    v.push_back({2005, PICTURE_ICON, "2005_strand_white_falling.png",
                 [] { return PaintWhiteStrand(STRAND_FALLING, 128, 128); }});
    v.push_back(
        {2006, PICTURE_ICON, "2006_strand_white_rising.png", [] { return PaintWhiteStrand(STRAND_RISING, 128, 128); }});
    v.push_back({2007, PICTURE_ICON, "2007_strand_white_horizontal.png",
                 [] { return PaintWhiteStrand(STRAND_HORIZONTAL, 128, 32); }});
    // Keyed strands are bitmaps without alpha. This one is 98 wide, while its green counterpart is
    // 128.
    v.push_back({2008, PICTURE_BITMAP, "2008_strand_black_falling.bmp",
                 [] { return PaintKeyedStrand(STRAND_FALLING, STRAND_BLACK, 98, 128); }});
    v.push_back({2009, PICTURE_BITMAP, "2009_strand_black_rising.bmp",
                 [] { return PaintKeyedStrand(STRAND_RISING, STRAND_BLACK, 128, 128); }});
    v.push_back({2010, PICTURE_BITMAP, "2010_strand_black_horizontal.bmp",
                 [] { return PaintKeyedStrand(STRAND_HORIZONTAL, STRAND_BLACK, 128, 32); }});
    v.push_back({2011, PICTURE_BITMAP, "2011_strand_green_falling.bmp",
                 [] { return PaintKeyedStrand(STRAND_FALLING, STRAND_GREEN, 128, 128); }});
    v.push_back({2012, PICTURE_BITMAP, "2012_strand_green_rising.bmp",
                 [] { return PaintKeyedStrand(STRAND_RISING, STRAND_GREEN, 128, 128); }});
    v.push_back({2013, PICTURE_BITMAP, "2013_strand_green_horizontal.bmp",
                 [] { return PaintKeyedStrand(STRAND_HORIZONTAL, STRAND_GREEN, 128, 32); }});
    v.push_back({8000, PICTURE_CURSOR, "8000_cursor_empty.png", [] { return PaintEmptyCursor(32); }});
    return v;
}

// Crosses the two icons with three sides, giving six entries grouped by icon. Side 32 is left out
// because SmallPictures already paints both icons at that size.
std::vector<ProgramIconSize> ProgramIconSizes()
{
    // The stem has to equal the icon's szFile in SmallPictures without ".png"; renaming one means
    // renaming the other.
    struct ProgramIcon {
        int iId;
        const char* szStem;
    };
    std::vector<ProgramIconSize> v;
    // For 1001 at side 48 the name becomes "1001_class_icon_small_48.png". It is assembled at run
    // time, so the entry owns it as a std::string instead of pointing to a literal.
    for (const ProgramIcon& icon : {ProgramIcon{1000, "1000_class_icon"}, ProgramIcon{1001, "1001_class_icon_small"}})
        for (int iSide : {16, 48, 256})
            v.push_back({icon.iId, iSide, std::string(icon.szStem) + "_" + std::to_string(iSide) + ".png",
                         [iSide] { return PaintClassIcon(iSide); }});
    return v;
}
