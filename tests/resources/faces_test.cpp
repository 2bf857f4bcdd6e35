// faces_test.cpp — the balls, cones and eyes: translucency where the picture calls for it, and eyes, pupils and
// the blink placed where the scene draws them over their ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/resources/ResourceAccess.h"

namespace {

IconImage Icon(int iId)
{
    IconImage img;
    EXPECT_TRUE(ReadIconResource(iId, &img)) << iId;
    return img;
}

// Centre of the picture's coverage, weighted by alpha.
void AlphaCentre(const IconImage& img, int x0, int x1, double* pdX, double* pdY)
{
    double dSum = 0, dX = 0, dY = 0;
    for (int y = 0; y < img.iHeight; ++y)
        for (int x = x0; x < x1; ++x) {
            double a = img.Alpha(x, y);
            dSum += a;
            dX += a * (x + 0.5);
            dY += a * (y + 0.5);
        }
    *pdX = dSum > 0 ? dX / dSum : -1;
    *pdY = dSum > 0 ? dY / dSum : -1;
}

TEST(Faces, BallsAreCentredDiscsWithSoftEdges)
{
    // The structure's ball pictures are centred on (20, 20), where the strands end.
    for (int iId : {1003, 1006}) {
        SCOPED_TRACE(iId);
        IconImage img = Icon(iId);
        double dX, dY;
        AlphaCentre(img, 0, img.iWidth, &dX, &dY);
        EXPECT_NEAR(dX, 20.0, 0.5);
        EXPECT_NEAR(dY, 20.0, 0.5);
        EXPECT_EQ(img.Alpha(0, 0), 0);
        EXPECT_EQ(img.Alpha(39, 39), 0);
        // Anti-aliased: the outline has partly covered pixels.
        int iPartial = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                iPartial += img.Alpha(x, y) > 0 && img.Alpha(x, y) < 200;
        EXPECT_GT(iPartial, 20);
    }
    // The leaf ball: its body around (20, 20), its leaf above the body.
    IconImage leaf = Icon(1005);
    EXPECT_EQ(leaf.Alpha(20, 20), 255);
    EXPECT_EQ(leaf.Alpha(1, 20), 0);
    EXPECT_EQ(leaf.Alpha(38, 20), 0);
    int iLeafPixels = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 40; ++x) {
            const unsigned char* p = leaf.At(x, y);
            iLeafPixels += p[3] > 128 && p[1] > p[0] && p[1] > p[2];
        }
    EXPECT_GT(iLeafPixels, 8);
}

TEST(Faces, GlassBallsAreTranslucentAndTheBlackBallIsOpaqueAndGlossy)
{
    IconImage white = Icon(1006), black = Icon(1003), red = Icon(1002);
    // Body translucent, rim stronger.
    EXPECT_LT(white.Alpha(23, 24), 200);
    EXPECT_GT(white.Alpha(23, 24), 40);
    EXPECT_GT(white.Alpha(20, 36), white.Alpha(23, 24) + 40);
    EXPECT_LT(red.Alpha(18, 18), 230);
    const unsigned char* pRed = red.At(18, 18);
    EXPECT_GT(pRed[0], 2 * pRed[1]);
    // Black: opaque and dark, with a bright specular highlight somewhere in its upper left.
    EXPECT_EQ(black.Alpha(20, 20), 255);
    EXPECT_LT(black.At(22, 26)[0], 60);
    int iBrightest = 0;
    for (int y = 5; y < 20; ++y)
        for (int x = 5; x < 20; ++x)
            iBrightest = std::max<int>(iBrightest, black.At(x, y)[0]);
    EXPECT_GT(iBrightest, 200);
}

TEST(Faces, RingConeFillsItsRingAndTheClosedEyeCoversIt)
{
    IconImage ring = Icon(1004), blink = Icon(1011), dot = Icon(1010);
    // The ring occupies (2, 2)-(30, 30).
    for (POINT pt : {POINT{16, 2}, POINT{16, 29}, POINT{2, 16}, POINT{29, 16}})
        EXPECT_GT(ring.Alpha(pt.x, pt.y), 200);
    for (POINT pt : {POINT{16, 1}, POINT{16, 30}, POINT{1, 16}, POINT{30, 16}})
        EXPECT_LT(ring.Alpha(pt.x, pt.y), 30);
    const unsigned char* pRing = ring.At(16, 3);
    const unsigned char* pInside = ring.At(16, 16);
    EXPECT_GT(pRing[1], 200);
    EXPECT_LT(pInside[1], 120); // dark green inside
    EXPECT_GT(pInside[1], pInside[0]);
    // Shaded and translucent like the glass balls: the lens inside lets the background through and catches
    // the light in a highlight toward the upper left.
    EXPECT_LT(ring.Alpha(16, 16), 230);
    EXPECT_GT(ring.Alpha(16, 16), 100);
    int iBrightest = 0, iHighX = 16, iHighY = 16;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const unsigned char* p = ring.At(x, y);
            if (std::hypot(x + 0.5 - 16, y + 0.5 - 16) < 9 && p[0] + p[1] + p[2] > iBrightest) {
                iBrightest = p[0] + p[1] + p[2];
                iHighX = x;
                iHighY = y;
            }
        }
    EXPECT_GT(iBrightest, pInside[0] + pInside[1] + pInside[2] + 150);
    EXPECT_LT(iHighX, 16);
    EXPECT_LT(iHighY, 16);
    // Drawn over the ring, the closed eye leaves none of it showing.
    int iUncovered = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            iUncovered += ring.Alpha(x, y) > 0 && blink.Alpha(x, y) < ring.Alpha(x, y);
    EXPECT_EQ(iUncovered, 0);
    // The dot fills about (2, 2)-(10, 10); 10 pixels right and down it sits at the ring's centre.
    double dX, dY;
    AlphaCentre(dot, 0, 32, &dX, &dY);
    EXPECT_NEAR(dX + 10, 16.0, 0.3);
    EXPECT_NEAR(dY + 10, 16.0, 0.3);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x < 1 || x > 10 || y < 1 || y > 10) {
                ASSERT_EQ(dot.Alpha(x, y), 0) << x << "," << y;
            }
    EXPECT_GT(dot.At(6, 6)[1], 200);
}

struct FaceCase {
    int iBall, iEyes, iPupils; // iPupils 0: none
};

TEST(Faces, EyesAndPupilsSitOnTheirBallWhileItMoves)
{
    const FaceCase kFaces[] = {{1006, 1012, 0}, {1005, 1013, 1014}, {1003, 1015, 1016}};
    for (const FaceCase& f : kFaces) {
        SCOPED_TRACE(f.iEyes);
        IconImage ball = Icon(f.iBall), eyes = Icon(f.iEyes);
        // Two eyes, one each side of the middle, with white in both.
        for (int iHalf = 0; iHalf < 2; ++iHalf) {
            int iWhite = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = iHalf * 20; x < iHalf * 20 + 20; ++x) {
                    const unsigned char* p = eyes.At(x, y);
                    iWhite += p[3] == 255 && p[0] > 225 && p[1] > 225 && p[2] > 225;
                }
            EXPECT_GT(iWhite, 10) << "half " << iHalf;
        }
        // Drawn offset by the velocity (up to 4 each way here), the eyes stay on the ball's body.
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 40; ++x)
                        if (eyes.Alpha(x, y) > 0) {
                            ASSERT_GT(ball.Alpha(x + dx, y + dy), 60) << x << "," << y << " moved " << dx << "," << dy;
                        }
        if (!f.iPupils)
            continue;
        IconImage pupils = Icon(f.iPupils);
        double dLeftX, dLeftY, dRightX, dRightY, dEyeX, dEyeY;
        AlphaCentre(pupils, 0, 20, &dLeftX, &dLeftY);
        AlphaCentre(pupils, 20, 40, &dRightX, &dRightY);
        // Standing still, each pupil sits in the middle of its eye; one pixel ahead it is still inside.
        AlphaCentre(eyes, 0, 20, &dEyeX, &dEyeY);
        EXPECT_NEAR(dLeftX, dEyeX, 0.6);
        EXPECT_NEAR(dLeftY, dEyeY, 0.8);
        AlphaCentre(eyes, 20, 40, &dEyeX, &dEyeY);
        EXPECT_NEAR(dRightX, dEyeX, 0.6);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 40; ++x)
                        if (pupils.Alpha(x, y) > 0) {
                            ASSERT_GT(eyes.Alpha(x + dx, y + dy), 200) << x << "," << y;
                        }
        // Small and black.
        int iPixels = 0, iDark = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (pupils.Alpha(x, y) > 128) {
                    ++iPixels;
                    iDark += pupils.At(x, y)[0] < 40;
                }
        EXPECT_LT(iPixels, 40);
        EXPECT_GT(iDark, iPixels / 2);
    }
}

} // namespace
