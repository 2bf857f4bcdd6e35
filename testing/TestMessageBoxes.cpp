// TestMessageBoxes.cpp — message boxes recorded and answered at once, installed in the layer's box seam.
#include "platform/sdl/PlatformSeams.h"
#include "testing/TestSeams.h"

namespace {
std::vector<TestMessageBox> g_vBoxes;
int (*g_pfnRealBox)(HWND, LPCSTR, LPCSTR, UINT) = nullptr;

int RecordBox(HWND hOwner, LPCSTR szText, LPCSTR szCaption, UINT uType)
{
    g_vBoxes.push_back({hOwner != nullptr, szText, szCaption, uType});
    return IDOK;
}
} // namespace

void TestRecordMessageBoxes(bool bRecord)
{
    PlatformSeams& seams = PlatformGetSeams();
    // Asking twice for the same state must change nothing: a second true would save RecordBox as
    // the real box, and turning recording off could then never restore the real one.
    if (bRecord == TestIsRecordingMessageBoxes())
        return;
    if (bRecord) {
        g_pfnRealBox = seams.pfnMessageBox;
        seams.pfnMessageBox = RecordBox;
    } else {
        seams.pfnMessageBox = g_pfnRealBox;
    }
}

bool TestIsRecordingMessageBoxes()
{
    return PlatformGetSeams().pfnMessageBox == RecordBox;
}

std::vector<TestMessageBox> TestTakeMessageBoxes()
{
    std::vector<TestMessageBox> vTaken;
    // Swapping with an empty vector hands over the boxes and clears the record in one step.
    vTaken.swap(g_vBoxes);
    return vTaken;
}
