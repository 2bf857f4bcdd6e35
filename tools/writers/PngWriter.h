// PngWriter.h — writing PNG pictures as 8-bit RGBA with straight alpha (the developer tools' pictures).
#pragma once

// Writes rows of RGBA bytes, top row first, as a PNG file. The same input gives the same bytes every time.
bool WritePngRgba(const char* szFileName, const unsigned char* pRgba, int iWidth, int iHeight);
