// TileBatch.h — uniform tiles drawn into a bitmap, gathered to be blended together: the renderer's own.
#pragma once

#include "platform/sdl/drawing/framediff/FrameDiff.h"

struct GdiBitmap;
struct GdiBlendImage;

// Uniform tiles (icons whose every pixel blends alike) drawn at once into a bitmap wait to be blended together,
// each pixel once, as long as they lie on one grid without overlapping. False when the tile is not taken; then
// it must be drawn by the caller.
bool GdiBatchTile(GdiBitmap* pBitmap, const GdiOp& op, const GdiBlendImage& image);
// Blends the tiles that wait in the bitmap (in any bitmap, for null), if any.
void GdiFlushTiles(GdiBitmap* pBitmap);
// The bitmap is going away: its waiting tiles are forgotten.
void GdiDropTiles(GdiBitmap* pBitmap);
