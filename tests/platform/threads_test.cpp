// threads_test.cpp — threads made by CreateThread: waited for, and their message boxes shown by the thread that
// waits for them, one at a time, in the order in which they are waited for.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/PlatformSeams.h"
#include <windows.h>

namespace {

struct Shown {
    std::string sText;
    std::thread::id idShownOn;
};
constexpr int kAnswer = 2; // an answer other than the box's own OK
std::vector<Shown> g_vShown;
std::atomic<int> g_iShowing{0};
bool g_bOverlapped = false;

int RecordBox(HWND, LPCSTR szText, LPCSTR, UINT)
{
    g_bOverlapped |= g_iShowing.fetch_add(1) != 0;
    g_vShown.push_back({szText, std::this_thread::get_id()});
    g_iShowing.fetch_sub(1);
    return kAnswer;
}

struct Asker {
    std::string sText;
    int iAnswer = 0;
};

DWORD WINAPI AskTwice(LPVOID pParameter)
{
    Asker* pAsker = static_cast<Asker*>(pParameter);
    MessageBoxA(nullptr, (pAsker->sText + " a").c_str(), "Error", MB_OK);
    pAsker->iAnswer = MessageBoxA(nullptr, (pAsker->sText + " b").c_str(), "Error", MB_OK);
    return 0;
}

DWORD WINAPI Nothing(LPVOID)
{
    return 0;
}

} // namespace

TEST(Threads, BoxesAreShownByTheWaiterInTheOrderOfWaiting)
{
    PlatformSeams& seams = PlatformGetSeams();
    const auto pfnBefore = seams.pfnMessageBox;
    seams.pfnMessageBox = RecordBox;
    g_vShown.clear();

    Asker askers[3] = {{"zero"}, {"one"}, {"two"}};
    HANDLE hThreads[3];
    for (int i = 0; i < 3; i++) {
        hThreads[i] = CreateThread(nullptr, 0, AskTwice, &askers[i], 0, nullptr);
        ASSERT_NE(hThreads[i], nullptr);
    }
    // Every thread is asking by now; none is shown before it is waited for.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(g_vShown.empty());
    for (int i : {2, 0, 1}) {
        EXPECT_EQ(WaitForSingleObject(hThreads[i], INFINITE), WAIT_OBJECT_0);
        EXPECT_TRUE(CloseHandle(hThreads[i]));
    }

    const char* szOrder[] = {"two a", "two b", "zero a", "zero b", "one a", "one b"};
    ASSERT_EQ(g_vShown.size(), 6u);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(g_vShown[i].sText, szOrder[i]);
        EXPECT_EQ(g_vShown[i].idShownOn, std::this_thread::get_id()) << szOrder[i];
    }
    EXPECT_FALSE(g_bOverlapped);
    for (const Asker& asker : askers)
        EXPECT_EQ(asker.iAnswer, kAnswer) << asker.sText; // the answer of the box, handed back
    seams.pfnMessageBox = pfnBefore;
}

TEST(Threads, WaitsEndWithTheThreadAndHandlesAreChecked)
{
    HANDLE hThread = CreateThread(nullptr, 0, Nothing, nullptr, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    EXPECT_EQ(WaitForSingleObject(hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(hThread, 0), WAIT_OBJECT_0); // ended stays ended
    EXPECT_TRUE(CloseHandle(hThread));
    EXPECT_EQ(WaitForSingleObject(hThread, 0), WAIT_FAILED); // closed
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}
