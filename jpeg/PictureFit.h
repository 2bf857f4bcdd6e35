// PictureFit.h — fitting a picture into a frame of another size: how far the decoder may shrink it first, and
// the scaling that keeps its aspect, centred on black.
#pragma once

// The scale, in eighths (1 to 8), at which the decoder may already shrink a picture of uiWidth x uiHeight and
// still leave at least as many pixels as the fit into uiBoxWidth x uiBoxHeight needs: the smallest such scale,
// 8 (whole) for a picture no larger than the fit.
unsigned int PictureFitDecodeEighths(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBoxWidth,
                                     unsigned int uiBoxHeight);

// Where a picture of uiWidth x uiHeight lies when it is scaled to fit uiBoxWidth x uiBoxHeight with its aspect
// kept and centred: its left, top, width and height in the box. Nothing (0 x 0) for an empty picture or box.
void PictureFitPlace(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBoxWidth, unsigned int uiBoxHeight,
                     unsigned int* puiLeft, unsigned int* puiTop, unsigned int* puiFitWidth,
                     unsigned int* puiFitHeight);

// A new buffer of packed RGB rows, uiBoxWidth x uiBoxHeight, top row first: the packed RGB picture pRgb of
// uiWidth x uiHeight scaled to fit with its aspect kept (each pixel the mean of the pixels it covers when
// shrinking, interpolated when enlarging), centred on black. Null when the buffer cannot be had or the box is
// empty. Allocated with new[]; the caller releases it with delete[].
unsigned char* PictureFitRGB(const unsigned char* pRgb, unsigned int uiWidth, unsigned int uiHeight,
                             unsigned int uiBoxWidth, unsigned int uiBoxHeight);
