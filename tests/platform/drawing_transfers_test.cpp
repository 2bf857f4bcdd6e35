// drawing_transfers_test.cpp — BitBlt, TransparentBlt, PatBlt and FillRect: results, clipping at every edge, keys.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/platform/Canvas.h"
#include <windows.h>

namespace {

// Draws into small Canvas targets with known pixels, reads the result back with GetPixel and
// compares it with a colour worked out per pixel. Two tables of rectangles drive the parameterised
// tests: Covered says which source pixel a transfer must bring to a target pixel, and InFill says
// whether a fill reaches it. The remaining tests handle their own cases: colour keys, stretching,
// overlapping copies, repeated copies and refused calls. Setup relies on SetPixel and the checks
// on GetPixel, so a fault in either shows up here as a failed transfer.
constexpr int kDstW = 8, kDstH = 6;
constexpr int kSrcW = 4, kSrcH = 4;
// Must differ from every colour the clipping tests draw (SourceColour, the brush, black and
// white), or an untouched pixel could not be told from a painted one.
constexpr COLORREF kBackground = RGB(1, 2, 3);
constexpr COLORREF kKey = RGB(255, 0, 255);

COLORREF SourceColour(int x, int y)
{
    // Each source pixel gets its own colour, so a copy shifted by one pixel cannot pass. With x
    // and y in 0..3 red stays within 100..103 and never meets kKey or kBackground.
    return RGB(100 + x, 150 + y, 200);
}

// Every pixel of the canvas set one by one: a change that no drawing op describes.
void FillPixels(Canvas& canvas, COLORREF cr)
{
    for (int y = 0; y < canvas.cy; ++y)
        for (int x = 0; x < canvas.cx; ++x)
            SetPixel(canvas.hDC, x, y, cr);
}

struct TransferCase {
    // The name becomes part of the test's name, so it must stay distinct from the others once its
    // spaces and commas have turned into underscores.
    const char* szName;
    int x, y, cx, cy, xSource, ySource;
};

// Every edge of the target and of the source, wholly outside, empty and overflowing rectangles.
const TransferCase kTransferCases[] = {
    {"inside", 2, 1, 3, 2, 1, 1},
    {"whole source", 0, 0, 4, 4, 0, 0},
    {"past target left", -2, 1, 4, 3, 0, 0},
    {"past target top", 1, -3, 3, 4, 0, 0},
    {"past target right", 6, 1, 4, 3, 0, 0},
    {"past target bottom", 1, 4, 3, 4, 0, 0},
    {"past all target edges", -1, -1, 10, 8, 0, 0},
    {"source past left", 3, 1, 4, 2, -2, 0},
    {"source past top", 3, 1, 2, 4, 0, -3},
    {"source past right", 1, 1, 4, 2, 2, 0},
    {"source past bottom", 1, 0, 2, 4, 1, 2},
    {"source past every edge", 0, 0, 8, 6, -2, -1},
    {"source and target both clipped", -1, 4, 6, 6, -1, 1},
    {"wholly outside the target", 9, 0, 3, 3, 0, 0},
    {"source wholly outside", 0, 0, 3, 3, 4, 0},
    {"empty", 2, 2, 0, 3, 0, 0},
    {"far outside, no overflow", INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, 0, 0},
    {"huge source offset", 0, 0, 4, 4, INT_MIN, INT_MIN},
};

// What an unscaled transfer must give at (i, j) of the target: the source pixel where both the target pixel and
// its source pixel lie inside, the old pixel elsewhere.
bool Covered(const TransferCase& c, int i, int j, int* pxs, int* pys)
{
    // Undoes the transfer's offset. For "source past left" (x = 3, xSource = -2) target column 5
    // gives -2 + 5 - 3 = 0, the first real source column, while columns 3 and 4 give -2 and -1 and
    // keep the background.
    const long long xs = static_cast<long long>(c.xSource) + i - c.x;
    const long long ys = static_cast<long long>(c.ySource) + j - c.y;
    // The sum is taken in 64 bits because INT_MAX - 1 + INT_MAX in the "far outside" row would
    // overflow an int. The right and bottom ends are exclusive.
    const bool bInTarget = i >= c.x && static_cast<long long>(i) < static_cast<long long>(c.x) + c.cx && j >= c.y &&
                           static_cast<long long>(j) < static_cast<long long>(c.y) + c.cy;
    *pxs = static_cast<int>(xs);
    *pys = static_cast<int>(ys);
    // The outputs are written even when the answer is false, but they name a source pixel only
    // when it is true.
    return bInTarget && xs >= 0 && xs < kSrcW && ys >= 0 && ys < kSrcH;
}

class TransferTest : public ::testing::TestWithParam<TransferCase> {};

TEST_P(TransferTest, BitBltCopiesExactlyTheClippedPixels)
{
    const TransferCase& c = GetParam();
    Canvas dst(kDstW, kDstH), src(kSrcW, kSrcH);
    FillPixels(dst, kBackground);
    for (int y = 0; y < kSrcH; ++y)
        for (int x = 0; x < kSrcW; ++x)
            SetPixel(src.hDC, x, y, SourceColour(x, y));
    // Success is demanded of every row, including the empty and wholly outside ones: having
    // nothing to copy is no failure.
    ASSERT_TRUE(BitBlt(dst.hDC, c.x, c.y, c.cx, c.cy, src.hDC, c.xSource, c.ySource, SRCCOPY));
    for (int j = 0; j < kDstH; ++j)
        for (int i = 0; i < kDstW; ++i) {
            int xs, ys;
            // The condition is evaluated before either branch, so Covered has filled xs and ys by
            // the time SourceColour reads them.
            const COLORREF crWant = Covered(c, i, j, &xs, &ys) ? SourceColour(xs, ys) : kBackground;
            ASSERT_EQ(GetPixel(dst.hDC, i, j), crWant) << "at " << i << "," << j;
        }
}

TEST_P(TransferTest, TransparentBltClipsLikeBitBltAndLeavesOutTheKey)
{
    const TransferCase& c = GetParam();
    Canvas dst(kDstW, kDstH), src(kSrcW, kSrcH);
    FillPixels(dst, kBackground);
    // A diagonal of key pixels that must never arrive.
    for (int y = 0; y < kSrcH; ++y)
        for (int x = 0; x < kSrcW; ++x)
            SetPixel(src.hDC, x, y, x == y ? kKey : SourceColour(x, y));
    // Source and target sizes are equal, so nothing is stretched and Covered describes this call
    // as well as it does BitBlt.
    ASSERT_TRUE(TransparentBlt(dst.hDC, c.x, c.y, c.cx, c.cy, src.hDC, c.xSource, c.ySource, c.cx, c.cy, kKey));
    for (int j = 0; j < kDstH; ++j)
        for (int i = 0; i < kDstW; ++i) {
            int xs, ys;
            COLORREF crWant = kBackground;
            // xs != ys mirrors the diagonal laid down above: a covered pixel whose source is the
            // key must still show the background.
            if (Covered(c, i, j, &xs, &ys) && xs != ys)
                crWant = SourceColour(xs, ys);
            ASSERT_EQ(GetPixel(dst.hDC, i, j), crWant) << "at " << i << "," << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Clipping, TransferTest, ::testing::ValuesIn(kTransferCases),
                         [](const ::testing::TestParamInfo<TransferCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "past target left" becomes "past_target_left". The cast keeps
                             // isalnum defined for a char with a negative value.
                             std::string s = info.param.szName;
                             for (char& ch : s)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

// Right and bottom are exclusive: {1, 1, 4, 3} means columns 1 to 3 and rows 1 to 2. The PatBlt
// test also uses this type for its expected areas.
struct FillCase {
    const char* szName;
    int left, top, right, bottom;
};

// In "whole and more" right - left does not fit an int, so a fill that computes the width before
// clipping would go wrong. "inverted" must paint nothing; its edges are not swapped.
const FillCase kFillCases[] = {
    {"inside", 1, 1, 4, 3},
    {"past left and top", -3, -2, 2, 2},
    {"past right and bottom", 5, 4, 20, 30},
    {"whole and more", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    {"outside", 8, 0, 12, 6},
    {"empty", 3, 3, 3, 5},
    {"inverted", 5, 5, 2, 2},
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

bool InFill(const FillCase& c, int i, int j)
{
    // Plain comparisons without a subtraction cannot overflow at INT_MIN or INT_MAX, and they are
    // false everywhere for an empty or inverted rectangle.
    return i >= c.left && i < c.right && j >= c.top && j < c.bottom;
}

TEST_P(FillTest, FillRectPaintsOnlyTheRectangleOnTheSurface)
{
    const FillCase& c = GetParam();
    Canvas dst(kDstW, kDstH);
    FillPixels(dst, kBackground);
    HBRUSH hBrush = CreateSolidBrush(RGB(9, 99, 199));
    RECT rc = {c.left, c.top, c.right, c.bottom};
    // A nonzero result is expected even where no pixel is painted, as for "outside", "empty" and
    // "inverted".
    EXPECT_NE(FillRect(dst.hDC, &rc, hBrush), 0);
    DeleteObject(hBrush);
    for (int j = 0; j < kDstH; ++j)
        for (int i = 0; i < kDstW; ++i)
            ASSERT_EQ(GetPixel(dst.hDC, i, j), InFill(c, i, j) ? RGB(9, 99, 199) : kBackground) << i << "," << j;
}

INSTANTIATE_TEST_SUITE_P(Clipping, FillTest, ::testing::ValuesIn(kFillCases),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                             std::string s = info.param.szName;
                             for (char& ch : s)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

// PatBlt takes a corner and a size; a negative size extends left or up from the corner, as its namesake does.
TEST(PatBlt, FillsBlackAndWhiteClippedAtEveryEdge)
{
    // The expected area is written out by hand instead of being computed from the size. For
    // "negative size", x = 5 with cx = -2 covers columns 3 and 4, and y = 4 with cy = -3 covers
    // rows 1 to 3.
    struct PatCase {
        int x, y, cx, cy;
        FillCase rect; // the pixels it must cover
    };
    const PatCase aCases[] = {
        {1, 1, 3, 2, {"inside", 1, 1, 4, 3}},
        {-3, -2, 5, 4, {"past left and top", -3, -2, 2, 2}},
        {5, 4, 20, 30, {"past right and bottom", 5, 4, 25, 34}},
        {-1, -1, INT_MAX, INT_MAX, {"all and more", -1, -1, INT_MAX, INT_MAX}},
        {8, 0, 3, 3, {"outside", 8, 0, 11, 3}},
        {3, 3, 0, 2, {"empty", 3, 3, 3, 5}},
        {5, 4, -2, -3, {"negative size", 3, 1, 5, 4}},
    };
    Canvas dst(kDstW, kDstH);
    for (const PatCase& c : aCases)
        for (DWORD dwRop : {WHITENESS, BLACKNESS}) {
            // One canvas serves all cases and both operations, so it is reset before each call;
            // otherwise the previous fill would show outside the new rectangle.
            FillPixels(dst, kBackground);
            const COLORREF crWant = dwRop == WHITENESS ? RGB(255, 255, 255) : RGB(0, 0, 0);
            ASSERT_TRUE(PatBlt(dst.hDC, c.x, c.y, c.cx, c.cy, dwRop));
            for (int j = 0; j < kDstH; ++j)
                for (int i = 0; i < kDstW; ++i)
                    ASSERT_EQ(GetPixel(dst.hDC, i, j), InFill(c.rect, i, j) ? crWant : kBackground)
                        << c.rect.szName << " at " << i << "," << j;
            // BitBlt is expected to refuse a negative size, unlike PatBlt, so these cases end
            // here.
            if (c.cx < 0 || c.cy < 0)
                continue;
            // BitBlt's own black and white need no source.
            FillPixels(dst, kBackground);
            ASSERT_TRUE(BitBlt(dst.hDC, c.x, c.y, c.cx, c.cy, nullptr, 0, 0, dwRop));
            for (int j = 0; j < kDstH; ++j)
                for (int i = 0; i < kDstW; ++i)
                    ASSERT_EQ(GetPixel(dst.hDC, i, j), InFill(c.rect, i, j) ? crWant : kBackground)
                        << c.rect.szName << " at " << i << "," << j;
        }
}

TEST(TransparentBlt, OnlyTheExactKeyIsLeftOut)
{
    Canvas dst(4, 1), src(4, 1);
    FillPixels(dst, kBackground);
    // The key itself, then three colours that miss it by one step in a single channel. A match
    // with some tolerance, or one that skips a channel, would drop one of them.
    const COLORREF acrSource[4] = {RGB(255, 0, 255), RGB(254, 0, 255), RGB(255, 1, 255), RGB(255, 0, 254)};
    for (int x = 0; x < 4; ++x)
        SetPixel(src.hDC, x, 0, acrSource[x]);
    ASSERT_TRUE(TransparentBlt(dst.hDC, 0, 0, 4, 1, src.hDC, 0, 0, 4, 1, kKey));
    EXPECT_EQ(GetPixel(dst.hDC, 0, 0), kBackground);
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(GetPixel(dst.hDC, x, 0), acrSource[x]);
}

TEST(TransparentBlt, StretchedPicksTheNearestSourcePixel)
{
    // Doubling both directions makes source column 0 fill target columns 0 and 1, and source
    // column 1 fill columns 2 and 3, in both rows. Exact comparison also rules out any blending
    // between the two.
    Canvas dst(4, 2), src(2, 1);
    FillPixels(dst, kBackground);
    SetPixel(src.hDC, 0, 0, RGB(10, 20, 30));
    SetPixel(src.hDC, 1, 0, kKey);
    ASSERT_TRUE(TransparentBlt(dst.hDC, 0, 0, 4, 2, src.hDC, 0, 0, 2, 1, kKey));
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(GetPixel(dst.hDC, 0, y), RGB(10, 20, 30));
        EXPECT_EQ(GetPixel(dst.hDC, 1, y), RGB(10, 20, 30));
        EXPECT_EQ(GetPixel(dst.hDC, 2, y), kBackground);
        EXPECT_EQ(GetPixel(dst.hDC, 3, y), kBackground);
    }
}

// Copies within one bitmap move the pixels as if through a copy, whichever way the rectangles overlap.
TEST(BitBlt, OverlappingCopyWithinOneBitmap)
{
    // Opposite directions need opposite copying orders. Moving by {1, 0} from left to right in
    // place would overwrite column 1 before it is read and smear column 0 across the row.
    const int aMoves[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, -2}};
    for (const auto& move : aMoves) {
        // A fresh canvas for each move, since every pixel's colour must again name its own
        // position.
        Canvas canvas(kDstW, kDstH);
        for (int y = 0; y < kDstH; ++y)
            for (int x = 0; x < kDstW; ++x)
                SetPixel(canvas.hDC, x, y, RGB(x, y, 7));
        ASSERT_TRUE(BitBlt(canvas.hDC, move[0], move[1], kDstW, kDstH, canvas.hDC, 0, 0, SRCCOPY));
        for (int y = 0; y < kDstH; ++y)
            for (int x = 0; x < kDstW; ++x) {
                // Looks back to where the pixel came from. After {2, 3}, pixel (2, 3) holds what
                // was at (0, 0), while (1, 3) gives xs = -1 and keeps its own colour.
                const int xs = x - move[0], ys = y - move[1];
                const bool bMoved = xs >= 0 && xs < kDstW && ys >= 0 && ys < kDstH;
                ASSERT_EQ(GetPixel(canvas.hDC, x, y), bMoved ? RGB(xs, ys, 7) : RGB(x, y, 7))
                    << "move " << move[0] << "," << move[1] << " at " << x << "," << y;
            }
    }
}

// A copy repeated with nothing changed in between may be left out; any drawing into either side, or another
// bitmap behind the source, must show in the repeated copy.
TEST(BitBlt, RepeatedCopySeesEveryChangeOnEitherSide)
{
    // pMake runs between two identical copies. A plain function pointer suffices because the
    // lambdas capture nothing.
    struct Change {
        const char* szName;
        void (*pMake)(Canvas& source, Canvas& target, Canvas& other);
    };
    const Change aChanges[] = {
        {"nothing", [](Canvas&, Canvas&, Canvas&) {}},
        {"SetPixel into the source", [](Canvas& s, Canvas&, Canvas&) { SetPixel(s.hDC, 2, 1, RGB(9, 8, 7)); }},
        {"SetPixel into the target", [](Canvas&, Canvas& t, Canvas&) { SetPixel(t.hDC, 3, 2, RGB(9, 8, 7)); }},
        {"PatBlt on the target", [](Canvas&, Canvas& t, Canvas&) { PatBlt(t.hDC, 0, 0, 8, 6, WHITENESS); }},
        {"FillRect on the source",
         [](Canvas& s, Canvas&, Canvas&) {
             HBRUSH hBrush = CreateSolidBrush(RGB(40, 50, 60));
             RECT rc = {1, 1, 3, 3};
             FillRect(s.hDC, &rc, hBrush);
             DeleteObject(hBrush);
         }},
        {"BitBlt into the target",
         [](Canvas&, Canvas& t, Canvas& o) { BitBlt(t.hDC, 1, 0, 3, 3, o.hDC, 0, 0, SRCCOPY); }},
        {"TransparentBlt into the source",
         [](Canvas& s, Canvas&, Canvas& o) { TransparentBlt(s.hDC, 0, 0, 4, 4, o.hDC, 0, 0, 4, 4, kKey); }},
        {"another bitmap behind the source",
         [](Canvas& s, Canvas&, Canvas&) {
             // The old bitmap goes and a new one comes, perhaps at the same address.
             HBITMAP hNew = CreateCompatibleBitmap(s.hDC, kSrcW, kSrcH);
             // The new bitmap is selected first because GDI does not delete a bitmap that is still
             // selected into a context. hBitmap then follows, so the Canvas names the bitmap its
             // context really holds.
             SelectObject(s.hDC, hNew);
             DeleteObject(s.hBitmap);
             s.hBitmap = hNew;
             SetPixel(s.hDC, 0, 0, RGB(1, 1, 1));
         }},
    };
    for (const Change& change : aChanges) {
        Canvas source(kSrcW, kSrcH), target(kDstW, kDstH), other(kSrcW, kSrcH);
        for (int y = 0; y < kSrcH; ++y)
            for (int x = 0; x < kSrcW; ++x) {
                SetPixel(source.hDC, x, y, SourceColour(x, y));
                // Red 200 keeps these colours apart from SourceColour, and none equals kKey, so
                // the TransparentBlt change replaces the whole source.
                SetPixel(other.hDC, x, y, RGB(200, x, y));
            }
        FillPixels(target, kBackground);
        ASSERT_TRUE(BitBlt(target.hDC, 1, 1, kSrcW, kSrcH, source.hDC, 0, 0, SRCCOPY));
        change.pMake(source, target, other);
        // The arguments match the first copy exactly, which is what would let a remembered copy be
        // skipped.
        ASSERT_TRUE(BitBlt(target.hDC, 1, 1, kSrcW, kSrcH, source.hDC, 0, 0, SRCCOPY));
        for (int y = 0; y < kSrcH; ++y)
            for (int x = 0; x < kSrcW; ++x)
                ASSERT_EQ(GetPixel(target.hDC, 1 + x, 1 + y), GetPixel(source.hDC, x, y))
                    << change.szName << " at " << x << "," << y;
    }
}

TEST(Transfers, BadHandlesAndOperationsFailWithoutDrawing)
{
    Canvas dst(2, 2), src(2, 2);
    FillPixels(dst, kBackground);
    FillPixels(src, RGB(50, 60, 70));
    // A handle that was once valid, which tests more than a null one: a stale context must be
    // refused as source, as target and as brush.
    HDC hGone = CreateCompatibleDC(nullptr);
    DeleteDC(hGone);
    // Only SRCCOPY needs a source; the same null handle is accepted with WHITENESS and BLACKNESS
    // in the PatBlt test.
    EXPECT_FALSE(BitBlt(dst.hDC, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dst.hDC, 0, 0, 2, 2, hGone, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(hGone, 0, 0, 2, 2, src.hDC, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dst.hDC, 0, 0, 2, 2, src.hDC, 0, 0, 0x00EE0086)); // an operation not offered
    EXPECT_FALSE(BitBlt(dst.hDC, 0, 0, -2, 2, src.hDC, 0, 0, SRCCOPY));
    EXPECT_FALSE(TransparentBlt(dst.hDC, 0, 0, 2, 2, hGone, 0, 0, 2, 2, kKey));
    EXPECT_FALSE(PatBlt(hGone, 0, 0, 2, 2, BLACKNESS));
    // PatBlt has no source to copy from, so SRCCOPY is no operation for it.
    EXPECT_FALSE(PatBlt(dst.hDC, 0, 0, 2, 2, SRCCOPY));
    HBRUSH hBrush = CreateSolidBrush(RGB(1, 1, 1));
    DeleteObject(hBrush);
    RECT rc = {0, 0, 2, 2};
    EXPECT_EQ(FillRect(dst.hDC, &rc, hBrush), 0);
    // A deleted context is no brush either, though its record waits to serve the next context.
    EXPECT_EQ(FillRect(dst.hDC, &rc, reinterpret_cast<HBRUSH>(hGone)), 0);
    EXPECT_EQ(SelectObject(hGone, src.hBitmap), nullptr);
    EXPECT_EQ(GetPixel(hGone, 0, 0), CLR_INVALID);
    // Valid columns are 0 and 1, so 2 is the first one outside.
    EXPECT_EQ(GetPixel(dst.hDC, 2, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dst.hDC, 0, -1), CLR_INVALID);
    // One check at the end covers all the refused calls, because the background differs from the
    // source colour, from black and from the brush.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(GetPixel(dst.hDC, x, y), kBackground);
}

} // namespace
