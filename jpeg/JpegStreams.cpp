// JpegStreams.cpp — the JPEG library's data source and destination over the platform's file handles.
#include "jpeg/JpegStreams.h"

#include <cstddef>
#include <cstdio>

#include <windows.h>

// After our headers: the library defines TRUE and FALSE as macros, which would break their declarations.
// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// Bytes read or written per call: a few calls for an ordinary picture, little memory.
constexpr DWORD kChunkBytes = 16384;

// Both records live in the library object's permanent pool, which the library frees when it destroys the object.
struct HandleSource {
    jpeg_source_mgr pub;
    HANDLE hFile;
    bool bStartOfFile;
    JOCTET* pBuffer;
};

struct HandleDestination {
    jpeg_destination_mgr pub;
    HANDLE hFile;
    JOCTET* pBuffer;
};

void InitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<HandleSource*>(cinfo->src)->bStartOfFile = true;
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    HandleSource* pSource = reinterpret_cast<HandleSource*>(cinfo->src);
    DWORD cbRead = 0;
    if (!ReadFile(pSource->hFile, pSource->pBuffer, kChunkBytes, &cbRead, nullptr))
        ERREXIT(cinfo, JERR_FILE_READ);
    if (cbRead == 0) {
        if (pSource->bStartOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // The file ends before the picture does: say so, and end it with an end-of-image marker.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        pSource->pBuffer[0] = 0xFF;
        pSource->pBuffer[1] = JPEG_EOI;
        cbRead = 2;
    }
    pSource->pub.next_input_byte = pSource->pBuffer;
    pSource->pub.bytes_in_buffer = cbRead;
    pSource->bStartOfFile = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long lBytes)
{
    jpeg_source_mgr* pSource = cinfo->src;
    if (lBytes <= 0)
        return;
    while (static_cast<size_t>(lBytes) > pSource->bytes_in_buffer) {
        lBytes -= static_cast<long>(pSource->bytes_in_buffer);
        (*pSource->fill_input_buffer)(cinfo); // never suspends: it reads, or errors, or ends the picture
    }
    pSource->next_input_byte += lBytes;
    pSource->bytes_in_buffer -= static_cast<size_t>(lBytes);
}

void TermSource(j_decompress_ptr)
{
}

void InitDestination(j_compress_ptr cinfo)
{
    HandleDestination* pDest = reinterpret_cast<HandleDestination*>(cinfo->dest);
    pDest->pub.next_output_byte = pDest->pBuffer;
    pDest->pub.free_in_buffer = kChunkBytes;
}

void WriteOrFail(j_compress_ptr cinfo, DWORD cbToWrite)
{
    HandleDestination* pDest = reinterpret_cast<HandleDestination*>(cinfo->dest);
    DWORD cbWritten = 0;
    if (cbToWrite > 0 &&
        (!WriteFile(pDest->hFile, pDest->pBuffer, cbToWrite, &cbWritten, nullptr) || cbWritten != cbToWrite))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    WriteOrFail(cinfo, kChunkBytes);
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    WriteOrFail(cinfo, static_cast<DWORD>(kChunkBytes - cinfo->dest->free_in_buffer));
}

} // namespace

void JpegSourceFromHandle(jpeg_decompress_struct* pInfo, HANDLE hFile)
{
    j_common_ptr pCommon = reinterpret_cast<j_common_ptr>(pInfo);
    if (pInfo->src == nullptr) {
        HandleSource* pNew =
            static_cast<HandleSource*>((*pInfo->mem->alloc_small)(pCommon, JPOOL_PERMANENT, sizeof(HandleSource)));
        pNew->pBuffer = static_cast<JOCTET*>((*pInfo->mem->alloc_small)(pCommon, JPOOL_PERMANENT, kChunkBytes));
        pInfo->src = &pNew->pub;
    }
    HandleSource* pSource = reinterpret_cast<HandleSource*>(pInfo->src);
    pSource->pub.init_source = InitSource;
    pSource->pub.fill_input_buffer = FillInputBuffer;
    pSource->pub.skip_input_data = SkipInputData;
    pSource->pub.resync_to_restart = jpeg_resync_to_restart;
    pSource->pub.term_source = TermSource;
    pSource->pub.next_input_byte = nullptr;
    pSource->pub.bytes_in_buffer = 0; // the first read fills it
    pSource->hFile = hFile;
    pSource->bStartOfFile = true;
}

void JpegDestinationToHandle(jpeg_compress_struct* pInfo, HANDLE hFile)
{
    j_common_ptr pCommon = reinterpret_cast<j_common_ptr>(pInfo);
    if (pInfo->dest == nullptr) {
        HandleDestination* pNew = static_cast<HandleDestination*>(
            (*pInfo->mem->alloc_small)(pCommon, JPOOL_PERMANENT, sizeof(HandleDestination)));
        pNew->pBuffer = static_cast<JOCTET*>((*pInfo->mem->alloc_small)(pCommon, JPOOL_PERMANENT, kChunkBytes));
        pInfo->dest = &pNew->pub;
    }
    HandleDestination* pDest = reinterpret_cast<HandleDestination*>(pInfo->dest);
    pDest->pub.init_destination = InitDestination;
    pDest->pub.empty_output_buffer = EmptyOutputBuffer;
    pDest->pub.term_destination = TermDestination;
    pDest->hFile = hFile;
}
