// JpegStreams.h — the JPEG library's data source and destination over the platform's file handles.
#pragma once

#include <windows.h>

struct jpeg_decompress_struct;
struct jpeg_compress_struct;

// Reads the compressed data from hFile, which the caller opened for reading and closes after the library object is
// destroyed. A file with no bytes at all is the library's "Empty input file" error, a failed read its "Input file
// read error"; a file that ends early ends with the library's warning and an end-of-image marker, so the picture
// decodes as far as it goes.
void JpegSourceFromHandle(jpeg_decompress_struct* pInfo, HANDLE hFile);

// Writes the compressed data to hFile, which the caller opened for writing and closes after finishing. A write
// that fails is the library's "Output file write error" error.
void JpegDestinationToHandle(jpeg_compress_struct* pInfo, HANDLE hFile);
