// DigitFont.cpp — each digit is five rows of three bits, high bit on the left.
#include "tools/artgen/DigitFont.h"

namespace {
// Looks up a digit's row patterns and paints a filled rectangle for each set bit, while
// DigitsWidth predicts the resulting extent from the same four-column advance, so the two must
// change together.
const unsigned char kGlyphs[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
} // namespace

int DigitsWidth(const std::string& sText, int iScale)
{
    // Three columns plus a blank per character, less the final blank: two digits at scale 2 take
    // 16 - 2 = 14.
    return sText.empty() ? 0 : static_cast<int>(sText.size()) * 4 * iScale - iScale;
}

void DrawDigits(Raster& r, int x, int y, const std::string& sText, int iScale, const Rgba& c)
{
    for (char ch : sText) {
        if (ch >= '0' && ch <= '9') {
            const unsigned char* g = kGlyphs[ch - '0'];
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g[row] & (4 >> col))
                        r.FillRect(x + col * iScale, y + row * iScale, iScale, iScale, c);
        }
        x += 4 * iScale;
    }
}
