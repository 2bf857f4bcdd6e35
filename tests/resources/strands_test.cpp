// strands_test.cpp — the strand pictures run between the two ball centres of their kind, as a rope of
// 6 to 10 pixels, and the keyed ones use the magenta key only where nothing is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/resources/ResourceAccess.h"

namespace {

// Tests the strand pictures by geometry: each row of kStrands names a picture and the two ball
// centres its rope must join. StrandPicture loads the row's icon or bitmap and answers for both
// kinds whether a point is drawn or empty, and FrameOf turns the centres into a direction and a
// normal. The tests then sample points along and across that line. Loaded() has to be checked
// before pixels are read.
struct StrandCase {
    int iId;
    bool bIcon;
    int iWidth, iHeight;
    double dX0, dY0, dX1, dY1; // the two ball centres in the picture
    bool bGreen;
};

// Three slants in three looks: 2005 to 2007 are translucent white icons, 2008 to 2010 black keyed
// bitmaps, 2011 to 2013 green keyed ones. Rows three apart share their ball centres.
const StrandCase kStrands[] = {
    {2005, true, 128, 128, 14, 14, 74, 122, false},   {2006, true, 128, 128, 53, 122, 114, 14, false},
    {2007, true, 128, 32, 3, 20, 124, 20, false},     {2008, false, 98, 128, 14, 14, 74, 122, false},
    {2009, false, 128, 128, 53, 122, 114, 14, false}, {2010, false, 128, 32, 3, 20, 124, 20, false},
    {2011, false, 128, 128, 14, 14, 74, 122, true},   {2012, false, 128, 128, 53, 122, 114, 14, true},
    {2013, false, 128, 32, 3, 20, 124, 20, true},
};

// Only the exact key matches: (254, 0, 255) counts as drawn, and KeyedStrandsNeverBlendIntoTheKey
// would report it.
bool IsKey(const unsigned char* p)
{
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
}

// One strand picture, asked only what the tests need.
class StrandPicture {
public:
    explicit StrandPicture(const StrandCase& c) : m_c(c)
    {
        m_bLoaded = c.bIcon ? ReadIconResource(c.iId, &m_icon) : ReadBitmapResource(c.iId, &m_bitmap);
    }
    bool Loaded() const { return m_bLoaded; }
    int Width() const { return m_c.bIcon ? m_icon.iWidth : m_bitmap.iWidth; }
    int Height() const { return m_c.bIcon ? m_icon.iHeight : m_bitmap.iHeight; }
    // Drawn: clearly covered (the white strands are translucent) or not the key. Empty: fully transparent or the key.
    bool Drawn(double x, double y) const
    {
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        // Outside counts as not drawn, which the width test needs: across 2007, with its centres
        // at y 20, the step d = 12 reaches y 32, one past the last row.
        if (ix < 0 || iy < 0 || ix >= Width() || iy >= Height())
            return false;
        // Icon pixels with alpha 1 to 60 are neither drawn nor empty, which leaves room for soft
        // edges.
        return m_c.bIcon ? m_icon.At(ix, iy)[3] > 60 : !IsKey(m_bitmap.At(ix, iy));
    }
    // Has no range check, unlike Drawn, so callers must pass points inside the picture.
    bool Empty(double x, double y) const
    {
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        return m_c.bIcon ? m_icon.At(ix, iy)[3] == 0 : IsKey(m_bitmap.At(ix, iy));
    }
    const unsigned char* Rgb(int x, int y) const { return m_c.bIcon ? m_icon.At(x, y) : m_bitmap.At(x, y); }

private:
    StrandCase m_c;
    bool m_bLoaded = false;
    IconImage m_icon;
    BitmapImage m_bitmap;
};

struct Frame {
    double dLen, ux, uy, nx, ny; // length, unit direction, unit normal
};
// The normal is the direction turned a quarter: 2005 spans (60, 108), so its length is about
// 123.5, its direction (0.49, 0.87) and its normal (-0.87, 0.49). The centres must differ, or the
// division is by zero.
Frame FrameOf(const StrandCase& c)
{
    double dx = c.dX1 - c.dX0, dy = c.dY1 - c.dY0, dLen = std::hypot(dx, dy);
    return Frame{dLen, dx / dLen, dy / dLen, -dy / dLen, dx / dLen};
}

TEST(Strands, RunFromBallCentreToBallCentre)
{
    for (const StrandCase& c : kStrands) {
        SCOPED_TRACE(c.iId);
        StrandPicture s(c);
        ASSERT_TRUE(s.Loaded());
        Frame f = FrameOf(c);
        EXPECT_TRUE(s.Drawn(c.dX0, c.dY0));
        EXPECT_TRUE(s.Drawn(c.dX1, c.dY1));
        for (double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            double x = c.dX0 + t * (c.dX1 - c.dX0), y = c.dY0 + t * (c.dY1 - c.dY0);
            EXPECT_TRUE(s.Drawn(x, y)) << "t " << t;
            EXPECT_TRUE(s.Empty(x + 8 * f.nx, y + 8 * f.ny)) << "t " << t;
            EXPECT_TRUE(s.Empty(x - 8 * f.nx, y - 8 * f.ny)) << "t " << t;
        }
        // Nothing beyond the ends, which lie under the balls.
        for (double d : {-8.0, 8.0}) {
            // Negative d steps back from the first centre, positive d onward from the second.
            // Points off the picture are skipped: for 2007 these are x -5 and 132.
            double x = (d < 0 ? c.dX0 : c.dX1) + d * f.ux, y = (d < 0 ? c.dY0 : c.dY1) + d * f.uy;
            if (x >= 0 && y >= 0 && x < s.Width() && y < s.Height()) {
                EXPECT_TRUE(s.Empty(x, y)) << d;
            }
        }
        for (POINT pt :
             {POINT{0, 0}, POINT{s.Width() - 1, 0}, POINT{0, s.Height() - 1}, POINT{s.Width() - 1, s.Height() - 1}})
            EXPECT_TRUE(s.Empty(pt.x, pt.y)) << pt.x << "," << pt.y;
    }
}

TEST(Strands, AreARopeSixToTenPixelsWide)
{
    for (const StrandCase& c : kStrands) {
        SCOPED_TRACE(c.iId);
        StrandPicture s(c);
        ASSERT_TRUE(s.Loaded());
        Frame f = FrameOf(c);
        for (double t : {0.2, 0.4, 0.6, 0.8}) {
            double x = c.dX0 + t * (c.dX1 - c.dX0), y = c.dY0 + t * (c.dY1 - c.dY0);
            int iSteps = 0;
            // Samples every quarter pixel, so 24 to 40 drawn samples stand for 6 to 10 pixels.
            for (double d = -12; d <= 12; d += 0.25)
                iSteps += s.Drawn(x + d * f.nx, y + d * f.ny);
            EXPECT_GE(iSteps * 0.25, 6.0) << "t " << t;
            EXPECT_LE(iSteps * 0.25, 10.0) << "t " << t;
        }
    }
}

TEST(Strands, KeyedStrandsNeverBlendIntoTheKey)
{
    for (const StrandCase& c : kStrands) {
        if (c.bIcon)
            continue;
        SCOPED_TRACE(c.iId);
        StrandPicture s(c);
        ASSERT_TRUE(s.Loaded());
        Frame f = FrameOf(c);
        int iNearKey = 0, iHoles = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const unsigned char* p = s.Rgb(x, y);
                // Mixing with magenta lifts red and blue above green; the strands' own colours never do.
                if (!IsKey(p) && p[1] + 16 < std::min(p[0], p[2]))
                    ++iNearKey;
                // Projecting the pixel's centre on the frame gives its distance along the strand
                // and to the side of it. Key pixels in the core, less than 2.5 from the middle
                // line, are holes; for 2010 that core is rows 18 to 21.
                double dAlong = (x + 0.5 - c.dX0) * f.ux + (y + 0.5 - c.dY0) * f.uy;
                double dAcross = (x + 0.5 - c.dX0) * f.nx + (y + 0.5 - c.dY0) * f.ny;
                if (dAlong > 0 && dAlong < f.dLen && std::fabs(dAcross) < 2.5 && IsKey(p))
                    ++iHoles;
            }
        EXPECT_EQ(iNearKey, 0);
        EXPECT_EQ(iHoles, 0);
    }
}

TEST(Strands, LookWhiteAndTranslucentBlackOrStripedGreen)
{
    for (const StrandCase& c : kStrands) {
        SCOPED_TRACE(c.iId);
        StrandPicture s(c);
        ASSERT_TRUE(s.Loaded());
        // Walk the middle of the rope.
        int iMinG = 255, iMaxG = 0, iMinA = 255, iSum = 0, n = 0;
        Frame f = FrameOf(c);
        // Keeps 20 pixels away from both ball centres. The shortest strand, 121 long, still gives
        // 81 samples, so n is not zero in the means below.
        for (double d = 20; d < f.dLen - 20; d += 1.0) {
            int x = static_cast<int>(c.dX0 + d * f.ux), y = static_cast<int>(c.dY0 + d * f.uy);
            const unsigned char* p = s.Rgb(x, y);
            iMinG = std::min<int>(iMinG, p[1]);
            iMaxG = std::max<int>(iMaxG, p[1]);
            if (c.bIcon)
                iMinA = std::min<int>(iMinA, p[3]);
            iSum += p[0] + p[1] + p[2];
            ++n;
            if (c.bGreen) {
                EXPECT_GT(p[1], std::max(p[0], p[2])) << d;
            }
        }
        if (c.bIcon) {
            EXPECT_LT(iMinA, 255);
            // The mean is of the stored colour over all three channels, with alpha left out.
            EXPECT_GT(iSum / (3 * n), 170); // white
        } else if (c.bGreen) {
            EXPECT_GT(iMaxG - iMinG, 50); // darker stripes across it
        } else {
            EXPECT_LT(iSum / (3 * n), 90); // black
        }
    }
}

} // namespace
