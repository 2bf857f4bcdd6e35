// EyePainter.h — eyes, pupils and the blink, each placed on the face of the ball it is drawn over, and the
// class icon (the leaf ball with its eyes).
#pragma once

#include "tools/artgen/Raster.h"

Picture PaintBitEye();             // 32 x 32: bright green dot centred at (6, 6), radius 4
Picture PaintBitBlink();           // 32 x 32: bright green disc covering the ring (2, 2)-(30, 30), a closed lid
Picture PaintAlbinoEyes();         // 40 x 40: two white eyes with pale irises, for the white ball
Picture PaintIvyEyes();            // 40 x 40: two white eyes with dark rims, for the leaf ball
Picture PaintIvyPupils();          // 40 x 40: two small black pupils centred in the leaf ball's eyes
Picture PaintBlackEyes();          // 40 x 40: two white eyes, for the black ball
Picture PaintBlackPupils();        // 40 x 40: two small black pupils centred in the black ball's eyes
Picture PaintClassIcon(int iSize); // the leaf ball with rimmed eyes and pupils
