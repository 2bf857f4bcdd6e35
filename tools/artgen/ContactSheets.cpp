// ContactSheets.cpp — layout of the picture sheet, and a small rerun of the structure's growth for the scene
// sheet: the base strand, then three triangles in each colour scheme, with the six cones and their eyes.
#include "tools/artgen/ContactSheets.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/DigitFont.h"
#include "tools/artgen/ImageWriters.h"
#include "tools/artgen/Prng.h"

// Composes two images on a Raster and passes each to WriteIconPng: a labelled grid of pictures,
// and an 800 by 600 scene. Both draw through BlitPicture, which either skips pure magenta and
// takes all other pixels as opaque, or blends by the picture's own alpha. The grid is laid out in
// full before its canvas is made, since the canvas height depends on the rows. The scene runs
// Growth for nine steps first, then draws strands, balls and cones in that order, so later items
// cover earlier ones.
void BlitPicture(Raster& r, const Picture& pic, int x, int y, bool bKeyed)
{
    for (int j = 0; j < pic.iHeight; ++j)
        for (int i = 0; i < pic.iWidth; ++i) {
            const uint8_t* p = pic.At(i, j);
            if (bKeyed && p[0] == 255 && p[1] == 0 && p[2] == 255)
                continue;
            double a = bKeyed ? 1.0 : p[3] / 255.0;
            r.Composite(x + i, y + j, Colour(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, a));
        }
}

namespace {
void Checkerboard(Raster& r, int x, int y, int w, int h)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Squares are counted from the picture's own corner: i = 9, j = 3 gives 1 + 0, which
            // is odd, so the darker grey.
            double g = ((i / 8 + j / 8) & 1) ? 0.62 : 0.8;
            r.FillRect(x + i, y + j, 1, 1, Colour(g, g, g, 1.0));
        }
}

// The growth of the structure, reduced to what placing the triangles needs.
struct Ball {
    int iScheme = -1, iX = 0, iY = 0;
};
// A scheme of -1 marks a free slot, here and in Ball. Used slots stay packed at the front, which
// lets loops stop at the first free one.
struct Strand {
    int iScheme = -1, iKind = -1, iX = 0, iY = 0;
    bool bExtended = false;
};

class Growth {
public:
    Growth()
    {
        m_vBalls[0] = {1, 355, 568};
        m_vBalls[1] = {1, 476, 568};
        m_vStrands[0] = {1, 2, 368, 568, false};
    }

    // Adds at most one triangle. A rejected attempt is followed by another, up to 21 in all, after
    // which the step ends with nothing added.
    void Step(int iScheme)
    {
        for (int iPass = 0; iPass <= 20; ++iPass)
            if (Attempt(iScheme))
                return;
    }

    std::vector<Ball> m_vBalls = std::vector<Ball>(100);
    std::vector<Strand> m_vStrands = std::vector<Strand>(100);

private:
    template <class T> static int FirstFree(const std::vector<T>& v)
    {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].iScheme == -1)
                return static_cast<int>(i);
        return -1;
    }

    // One attempt; true when it ends the step (a triangle stands, or there is no open strand).
    bool Attempt(int iScheme)
    {
        int j = -1;
        for (size_t i = 0; i < m_vStrands.size() && m_vStrands[i].iScheme != -1; ++i)
            if (!m_vStrands[i].bExtended) {
                j = static_cast<int>(i);
                break;
            }
        if (j < 0)
            return true;
        Strand& base = m_vStrands[j];
        // Marked before the outcome is known; only a ball that is rejected purely for lying off
        // the screen opens the strand again.
        base.bExtended = true;
        // kind, dx, dy of the two strands, then the ball's dx, dy.
        static const int kTable[5][8] = {
            {1, -50, -102, 0, 50, -102, 48, -108}, // horizontal
            {2, -14, -5, 0, -28, 0, -27, -5},      // rising, left
            {2, 50, 102, 0, 100, 0, 158, 99},      // rising, right
            {2, 14, -5, 1, 28, 0, 124, -5},        // falling, right
            {2, -50, 102, 1, -100, 0, -63, 99},    // falling, left
        };
        // Kind 2 has the single row 0; kind 1 draws row 1 or 2 and kind 0 row 3 or 4, by the low
        // bit of the random number.
        int iRow = base.iKind == 2 ? 0 : (base.iKind == 1 ? 1 : 3) + static_cast<int>(m_prng.Next() & 1);
        const int* t = kTable[iRow];
        int s = FirstFree(m_vStrands);
        // From the first strand at (368, 568), row 0 puts the new strands at (318, 466) and (418,
        // 466) and the ball at (416, 460). Slot s + 1 is free because used slots are packed, and
        // nine steps add at most 18 strands to the first, well within 100.
        m_vStrands[s] = {iScheme, t[0], base.iX + t[1], base.iY + t[2], false};
        m_vStrands[s + 1] = {iScheme, t[3], base.iX + t[4], base.iY + t[5], false};
        int n = FirstFree(m_vBalls);
        m_vBalls[n] = {iScheme, base.iX + t[6], base.iY + t[7]};
        const Ball& b = m_vBalls[n];
        for (int i = 0; i < static_cast<int>(m_vBalls.size()); ++i) {
            if (i == n)
                continue;
            // The first free slot after n means that the new ball has passed against each one
            // already standing.
            if (m_vBalls[i].iScheme == -1)
                return true;
            bool bClose = std::hypot(b.iX - m_vBalls[i].iX, b.iY - m_vBalls[i].iY) < 8.0;
            bool bOutside = b.iX > 800 || b.iX < 0 || b.iY > 600 || b.iY < 0;
            if (bClose || bOutside) {
                // Undo frees just the slots taken last, so the lists stay packed.
                m_vBalls[n].iScheme = -1;
                m_vStrands[s].iScheme = m_vStrands[s + 1].iScheme = -1;
                // Off the screen, the strand may be tried again, perhaps with the other row. Too
                // close to another ball, it stays closed and the next attempt moves on to a later
                // strand.
                if (!bClose)
                    base.bExtended = false;
                return false;
            }
        }
        return true;
    }

    Prng m_prng{2024};
};

// Half the size, each pixel the mean of four.
Picture Halved(const Picture& pic)
{
    Picture half;
    half.iWidth = pic.iWidth / 2;
    half.iHeight = pic.iHeight / 2;
    half.vRgba.resize(static_cast<size_t>(half.iWidth) * half.iHeight * 4);
    for (int y = 0; y < half.iHeight; ++y)
        for (int x = 0; x < half.iWidth; ++x)
            for (int k = 0; k < 4; ++k)
                half.At(x, y)[k] =
                    static_cast<uint8_t>((pic.At(2 * x, 2 * y)[k] + pic.At(2 * x + 1, 2 * y)[k] +
                                          pic.At(2 * x, 2 * y + 1)[k] + pic.At(2 * x + 1, 2 * y + 1)[k] + 2) /
                                         4);
    return half;
}
} // namespace

bool WritePictureSheet(const std::string& sPath, const std::vector<SheetEntry>& vInput)
{
    // A copy, so that halving leaves the caller's pictures as they were.
    std::vector<SheetEntry> vEntries = vInput;
    for (SheetEntry& e : vEntries)
        if (e.pic.iWidth > 400)
            e.pic = Halved(e.pic);
    const int kWidth = 2480, kGap = 16, kLabel = 18;
    // First pass places the pictures in rows; the second draws them.
    struct Place {
        int x, y;
    };
    std::vector<Place> vPlaces;
    int x = kGap, y = kGap, iRowHeight = 0;
    for (const SheetEntry& e : vEntries) {
        int w = std::max(e.pic.iWidth, DigitsWidth(e.sLabel, 2));
        // With pictures 400 wide, the sixth would start at 16 + 5 * 416 = 2096 and need 2512, so
        // it opens a new row.
        if (x + w + kGap > kWidth) {
            x = kGap;
            y += iRowHeight + kLabel + kGap;
            iRowHeight = 0;
        }
        vPlaces.push_back({x, y});
        x += w + kGap;
        iRowHeight = std::max(iRowHeight, e.pic.iHeight);
    }
    // The last row's height has not been added to y yet. An empty list still gives a canvas 50
    // high.
    Raster r(kWidth, y + iRowHeight + kLabel + kGap);
    r.Fill(Colour(0.2, 0.2, 0.22, 1.0));
    for (size_t i = 0; i < vEntries.size(); ++i) {
        const SheetEntry& e = vEntries[i];
        Checkerboard(r, vPlaces[i].x, vPlaces[i].y, e.pic.iWidth, e.pic.iHeight);
        BlitPicture(r, e.pic, vPlaces[i].x, vPlaces[i].y, e.bKeyed);
        DrawDigits(r, vPlaces[i].x, vPlaces[i].y + e.pic.iHeight + 5, e.sLabel, 2, Colour(1, 1, 1, 1));
    }
    return WriteIconPng(sPath, r.ToPicture());
}

bool WriteSceneSheet(const std::string& sPath, const std::map<int, Picture>& mById)
{
    // The starting strand and balls carry scheme 1, whichever scheme grows first.
    Growth g;
    for (int iScheme = 0; iScheme < 3; ++iScheme)
        for (int k = 0; k < 3; ++k)
            g.Step(iScheme);
    Raster r(800, 600);
    r.Fill(Colour(0, 0, 0, 1));
    // Strand pictures by scheme and kind; scheme 0 is drawn through alpha, the others on the key.
    static const int kStrandIds[3][3] = {{2005, 2006, 2007}, {2008, 2009, 2010}, {2011, 2012, 2013}};
    static const int kBallIds[3] = {1006, 1003, 1005};
    for (const Strand& s : g.m_vStrands) {
        if (s.iScheme == -1)
            break;
        // The lookup throws if an id is absent from mById, so the map must hold each picture drawn
        // here; nothing is written in that case.
        BlitPicture(r, mById.at(kStrandIds[s.iScheme][s.iKind]), s.iX, s.iY, s.iScheme != 0);
    }
    for (const Ball& b : g.m_vBalls) {
        if (b.iScheme == -1)
            break;
        BlitPicture(r, mById.at(kBallIds[b.iScheme]), b.iX - 4, b.iY, false);
    }
    // The six cones in a row near the top, moving by (3, -2), then a second ring cone with its eye closed.
    const int vx = 3, vy = -2, px = vx + 1, py = vy - 1;
    static const int kConeIds[6] = {1002, 1006, 1003, 1005, 1007, 1004};
    for (int i = 0; i < 6; ++i)
        BlitPicture(r, mById.at(kConeIds[i]), 40 + i * 70, 40, false);
    auto at = [&](int iCone) { return 40 + iCone * 70; };
    // Overlays go on after their cones, shifted by the movement: cone 5 stands at x = 390, so this
    // one lands at (403, 48).
    BlitPicture(r, mById.at(1010), at(5) + vx + 10, 40 + vy + 10, false);
    BlitPicture(r, mById.at(1012), at(1) + vx, 40 + vy, false);
    BlitPicture(r, mById.at(1013), at(3) + vx, 40 + vy, false);
    BlitPicture(r, mById.at(1014), at(3) + px, 40 + py, false);
    BlitPicture(r, mById.at(1015), at(2) + vx, 40 + vy, false);
    BlitPicture(r, mById.at(1016), at(2) + px, 40 + py, false);
    BlitPicture(r, mById.at(1004), at(6), 40, false);
    BlitPicture(r, mById.at(1010), at(6) + 10, 50, false);
    BlitPicture(r, mById.at(1011), at(6), 40, false);
    // The same faces standing still, for comparison.
    BlitPicture(r, mById.at(1006), at(1), 110, false);
    BlitPicture(r, mById.at(1012), at(1), 110, false);
    BlitPicture(r, mById.at(1003), at(2), 110, false);
    BlitPicture(r, mById.at(1015), at(2), 110, false);
    BlitPicture(r, mById.at(1016), at(2), 110, false);
    BlitPicture(r, mById.at(1005), at(3), 110, false);
    BlitPicture(r, mById.at(1013), at(3), 110, false);
    BlitPicture(r, mById.at(1014), at(3), 110, false);
    BlitPicture(r, mById.at(1004), at(5), 110, false);
    BlitPicture(r, mById.at(1010), at(5) + 10, 120, false);
    BlitPicture(r, mById.at(1000), at(7), 110, false);
    return WriteIconPng(sPath, r.ToPicture());
}
