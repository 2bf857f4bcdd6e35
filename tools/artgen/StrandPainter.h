// StrandPainter.h — the rope-like strands between two ball centres: white translucent icons, and black or
// green striped pictures on the magenta key whose edges never blend into the key.
#pragma once

#include "tools/artgen/Raster.h"

enum StrandKind { STRAND_FALLING = 0, STRAND_RISING = 1, STRAND_HORIZONTAL = 2 };
enum StrandLook { STRAND_WHITE, STRAND_BLACK, STRAND_GREEN };

struct StrandLine {
    double dX0, dY0, dX1, dY1;
};

// The two ball centres each kind runs between, in the picture's own coordinates.
StrandLine StrandEnds(StrandKind eKind);

// The white strand as an alpha icon of the given size.
Picture PaintWhiteStrand(StrandKind eKind, int iWidth, int iHeight);
// A black or green strand, fully opaque, with magenta (255, 0, 255) wherever nothing is drawn.
Picture PaintKeyedStrand(StrandKind eKind, StrandLook eLook, int iWidth, int iHeight);
