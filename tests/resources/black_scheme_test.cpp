// black_scheme_test.cpp — the black scheme's ball and strands on the saver's black screen: dark pictures that
// still show their shape (a rim light and a highlight), not black on black.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/resources/ResourceAccess.h"

namespace {

// The drawn pixels of a picture as they land on black: an icon's colour times its alpha, a keyed bitmap's
// colour wherever it is not the magenta key. Luma in 0..255 (Rec. 709 weights on the stored values).
struct OnBlack {
    std::vector<double> vLuma;
    double dRimBlue = 0, dRimRed = 0; // summed over the bright pixels that are not near white
};

void Take(OnBlack* p, const unsigned char* c, double dAlpha)
{
    double r = c[0] * dAlpha, g = c[1] * dAlpha, b = c[2] * dAlpha;
    double l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    p->vLuma.push_back(l);
    if (l >= 0.3 * 255 && l < 0.85 * 255) {
        p->dRimBlue += b;
        p->dRimRed += r;
    }
}

OnBlack Picture(int iId, bool bIcon)
{
    OnBlack out;
    if (bIcon) {
        IconImage img;
        EXPECT_TRUE(ReadIconResource(iId, &img));
        for (int y = 0; y < img.iHeight; ++y)
            for (int x = 0; x < img.iWidth; ++x)
                if (img.Alpha(x, y) > 0)
                    Take(&out, img.At(x, y), img.Alpha(x, y) / 255.0);
    } else {
        BitmapImage img;
        EXPECT_TRUE(ReadBitmapResource(iId, &img));
        for (int y = 0; y < img.iHeight; ++y)
            for (int x = 0; x < img.iWidth; ++x) {
                const unsigned char* c = img.At(x, y);
                if (!(c[0] == 255 && c[1] == 0 && c[2] == 255))
                    Take(&out, c, 1.0);
            }
    }
    return out;
}

TEST(BlackScheme, BallAndStrandsShowTheirShapeOnBlackAndStayBlack)
{
    struct Case {
        int iId;
        bool bIcon;
    };
    for (Case c : {Case{1003, true}, Case{2008, false}, Case{2009, false}, Case{2010, false}}) {
        SCOPED_TRACE(c.iId);
        OnBlack p = Picture(c.iId, c.bIcon);
        ASSERT_GT(p.vLuma.size(), 500u);
        size_t uBright = std::count_if(p.vLuma.begin(), p.vLuma.end(), [](double l) { return l >= 0.3 * 255; });
        // Enough of the picture lit that its outline and roundness read on a black screen ...
        EXPECT_GE(uBright * 100, p.vLuma.size() * 8) << uBright << " of " << p.vLuma.size();
        // ... by a cool light, bluer than it is red ...
        EXPECT_GT(p.dRimBlue, 1.05 * p.dRimRed);
        // ... while most of it stays dark: a black ball, a black rope.
        std::vector<double> v = p.vLuma;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        EXPECT_LT(v[v.size() / 2], 0.25 * 255);
    }
}

} // namespace
