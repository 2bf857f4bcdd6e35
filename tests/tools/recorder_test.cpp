// recorder_test.cpp — the built recorder run whole: which frame it writes, that a seed repeats, its animation.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/files/PngReader.h"

namespace {

// Runs the built recorder through the shell and judges it by what it leaves behind: exit status,
// printed text, PNG frames and a WebP animation. Record sends both output streams to files in a
// log folder and reads them back through ReadFile. The RecorderRun tests share one run made before
// the first of them, while the other tests start their own in new folders. A file that cannot be
// opened reads as an empty string, so callers check for emptiness where it matters.
std::string ReadFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder under /tmp, removed with everything in it when the test program ends.
std::string NewTempDir()
{
    // The static instance below is destroyed at normal program end, and its destructor does the
    // removal. The error_code overload keeps a failed removal from throwing out of the destructor.
    struct Folders {
        std::vector<std::string> vs;
        ~Folders()
        {
            std::error_code ec;
            for (const std::string& s : vs)
                std::filesystem::remove_all(s, ec);
        }
    };
    static Folders s_folders;
    // mkdtemp overwrites the X's in place, so this must be a writable array, not a pointer to a
    // literal.
    char szTemplate[] = "/tmp/zerod-record-test-XXXXXX";
    const char* szDir = mkdtemp(szTemplate);
    if (szDir == nullptr)
        return "";
    s_folders.vs.push_back(szDir);
    return szDir;
}

struct RunResult {
    int iExit = -1;
    std::string sOut;
    std::string sErr;
};

// Runs the recorder in the source folder (where the saver's Screenshots are) with the arguments given.
RunResult Record(const std::string& sArgs, const std::string& sLogDir)
{
    const char* szSource = std::getenv("ZEROD_SOURCE_DIR");
    // Without the variable no --dir is passed. The single quotes keep a path with spaces in one
    // piece.
    std::string sDir = szSource ? std::string(" --dir '") + szSource + "'" : "";
    std::string sCommand = std::string("'") + ZEROD_RECORDER + "'" + sDir + " " + sArgs + " >'" + sLogDir +
                           "/out.txt' 2>'" + sLogDir + "/err.txt'";
    int iStatus = std::system(sCommand.c_str());
    RunResult r;
    // system returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768. A
    // child ended by a signal gives -1, which no check for 0 accepts.
    r.iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    r.sOut = ReadFile(sLogDir + "/out.txt");
    r.sErr = ReadFile(sLogDir + "/err.txt");
    return r;
}

struct Picture {
    int iWidth = 0;
    int iHeight = 0;
    std::vector<unsigned char> vRgba;

    // Alpha is left out, and an empty range gives 0. Coordinates are not checked against the
    // picture, so callers assert its size first.
    int Brightest(int x0, int y0, int x1, int y1) const // the largest channel value in [x0,x1) x [y0,y1)
    {
        int iMax = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    iMax = std::max<int>(iMax, vRgba[(static_cast<size_t>(y) * iWidth + x) * 4 + c]);
        return iMax;
    }
    double BlackShare() const
    {
        size_t uBlack = 0;
        // The OR of the three channels is 0 only if all are 0, so a pixel of (0, 0, 1) does not
        // count as black.
        for (size_t i = 0; i < vRgba.size(); i += 4)
            uBlack += (vRgba[i] | vRgba[i + 1] | vRgba[i + 2]) == 0;
        return static_cast<double>(uBlack) / (vRgba.size() / 4);
    }
};

bool LoadPicture(const std::string& sPath, Picture& picture)
{
    std::string sData = ReadFile(sPath);
    return !sData.empty() && ReadPngRgba(reinterpret_cast<const unsigned char*>(sData.data()), sData.size(),
                                         picture.vRgba, picture.iWidth, picture.iHeight);
}

// Where the base structure's two balls are drawn: 40 x 40 at (iX - 4, iY), cut by the bottom edge.
constexpr int kBallTop = 568;
// The left ball covers columns 351 to 390 and the right one 472 to 511. Rows would run to 607, so
// only the 32 from 568 to 599 are visible.
constexpr int kLeftBallX = 355 - 4;
constexpr int kRightBallX = 476 - 4;
constexpr int kBallSize = 40;

class RecorderRun : public ::testing::Test {
protected:
    // Runs once for the whole suite. It asserts nothing itself, so each test first checks the exit
    // code. Frames 399 and 400 lie on either side of the change from dissolve to building.
    static void SetUpTestSuite()
    {
        s_sDir = NewTempDir();
        s_run = Record("--seed 1 --frames 399,400 --out '" + s_sDir + "'", s_sDir);
    }
    static std::string s_sDir;
    static RunResult s_run;
};
std::string RecorderRun::s_sDir;
RunResult RecorderRun::s_run;

TEST_F(RecorderRun, StopsAtTheLastFrameAskedFor)
{
    ASSERT_EQ(s_run.iExit, 0) << s_run.sErr;
    EXPECT_NE(s_run.sOut.find("frames simulated: 400\n"), std::string::npos) << s_run.sOut;
    EXPECT_NE(s_run.sOut.find("simulated seconds per real second: "), std::string::npos) << s_run.sOut;
    EXPECT_NE(s_run.sOut.find("frame_0400.png: "), std::string::npos) << s_run.sOut;
    // Frame 398 is simulated on the way but was not asked for, so it must not be written.
    EXPECT_EQ(access((s_sDir + "/frame_0398.png").c_str(), F_OK), -1);
}

TEST_F(RecorderRun, FrameFourHundredIsTheFirstBuildingFrame)
{
    ASSERT_EQ(s_run.iExit, 0) << s_run.sErr;
    Picture building;
    ASSERT_TRUE(LoadPicture(s_sDir + "/frame_0400.png", building));
    ASSERT_EQ(building.iWidth, 800);
    ASSERT_EQ(building.iHeight, 600);
    // Black background, the two shaded balls with their highlights, and the strand between them.
    EXPECT_GT(building.BlackShare(), 0.9);
    EXPECT_GE(building.Brightest(kLeftBallX, kBallTop, kLeftBallX + kBallSize, 600), 120);
    EXPECT_GE(building.Brightest(kRightBallX, kBallTop, kRightBallX + kBallSize, 600), 120);
    // Looks at columns 395 to 467 only, four pixels clear of each ball, so that a ball's own
    // pixels cannot pass for the strand.
    EXPECT_GE(building.Brightest(kLeftBallX + kBallSize + 4, kBallTop, kRightBallX - 4, 600), 60);

    // The frame before is the end of the dissolve: the picture darkened all over, no structure.
    Picture dissolve;
    ASSERT_TRUE(LoadPicture(s_sDir + "/frame_0399.png", dissolve));
    ASSERT_EQ(dissolve.iWidth, 800);
    ASSERT_EQ(dissolve.iHeight, 600);
    // The limit of 40 lies well below the 120 required of the balls in the next frame, so a
    // structure drawn too early fails here.
    EXPECT_LE(dissolve.Brightest(0, 0, 800, 600), 40);
}

TEST_F(RecorderRun, TheSameSeedGivesTheSameBytesAndAnotherSeedAnotherFrame)
{
    ASSERT_EQ(s_run.iExit, 0) << s_run.sErr;
    // Separate folders keep these runs from overwriting the shared run's frames and logs.
    std::string sAgain = NewTempDir(), sOther = NewTempDir();
    RunResult again = Record("--seed 1 --frames 399,400 --out '" + sAgain + "'", sAgain);
    RunResult other = Record("--seed 2 --frames 400 --out '" + sOther + "'", sOther);
    ASSERT_EQ(again.iExit, 0) << again.sErr;
    ASSERT_EQ(other.iExit, 0) << other.sErr;
    for (const char* szName : {"/frame_0399.png", "/frame_0400.png"}) {
        std::string sFirst = ReadFile(s_sDir + szName);
        // Two missing files would both read as empty and compare equal, so the first must have
        // content.
        ASSERT_FALSE(sFirst.empty()) << szName;
        EXPECT_TRUE(sFirst == ReadFile(sAgain + szName)) << szName << " differs between two runs of seed 1";
    }
    // The cones start at random places, so a second seed moves them.
    EXPECT_FALSE(ReadFile(s_sDir + "/frame_0400.png") == ReadFile(sOther + "/frame_0400.png"));
}

// Reads a little-endian number from its highest byte down: 1F 03 00 gives 0x03, then 0x31F = 799.
// The cast stops a signed char of 0x80 or more from setting the upper bits. The caller makes sure
// the bytes exist.
uint32_t Le(const std::string& s, size_t uAt, int iBytes)
{
    uint32_t u = 0;
    for (int i = iBytes - 1; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(s[uAt + i]);
    return u;
}

TEST(Recorder, AnimationHoldsEveryStepthFrameForItsStepOfTime)
{
    std::string sDir = NewTempDir();
    std::string sFile = sDir + "/reveal.webp";
    // From 5 in steps of 10 gives 5, 15 and 25; 35 would pass the end. The run still goes on to
    // frame 34.
    RunResult r = Record("--animation '" + sFile + "' --from 5 --to 34 --step 10", sDir);
    ASSERT_EQ(r.iExit, 0) << r.sErr;
    EXPECT_NE(r.sOut.find("frames simulated: 34\n"), std::string::npos) << r.sOut;

    // Walk the container's chunks: the canvas size, looping, and three frames (5, 15, 25) of 150 ms each.
    std::string s = ReadFile(sFile);
    ASSERT_GE(s.size(), 30u);
    ASSERT_EQ(s.substr(0, 4), "RIFF");
    ASSERT_EQ(s.substr(8, 4), "WEBP");
    // The RIFF size leaves out its own eight bytes of tag and length.
    ASSERT_EQ(Le(s, 4, 4) + 8, s.size());
    int iFrames = 0, iTotalMs = 0;
    bool bCanvas = false, bAnim = false;
    for (size_t u = 12; u + 8 <= s.size();) {
        std::string sId = s.substr(u, 4);
        uint32_t uSize = Le(s, u + 4, 4);
        ASSERT_LE(u + 8 + uSize, s.size()) << sId;
        if (sId == "VP8X") {
            // The payload starts at u + 8 with four bytes of flags and reserved space. Width and
            // height follow in three bytes each, stored less one, so 800 is held as 799.
            bCanvas = Le(s, u + 12, 3) + 1 == 800 && Le(s, u + 15, 3) + 1 == 600;
        } else if (sId == "ANIM") {
            bAnim = Le(s, u + 12, 2) == 0; // loops for ever
        } else if (sId == "ANMF") {
            ++iFrames;
            // The duration comes after four three-byte fields for position and size, hence the 12
            // past the chunk header.
            iTotalMs += static_cast<int>(Le(s, u + 8 + 12, 3));
            EXPECT_EQ(Le(s, u + 8 + 12, 3), 150u) << "frame " << iFrames;
        }
        // Chunks are padded to an even length and the size field omits the pad byte: a payload of
        // 7 advances 8 + 7 + 1 = 16.
        u += 8 + uSize + (uSize & 1);
    }
    EXPECT_TRUE(bCanvas);
    EXPECT_TRUE(bAnim);
    EXPECT_EQ(iFrames, 3);
    EXPECT_EQ(iTotalMs, 450);
}

TEST(Recorder, MessageBoxesAreWrittenOutAndDoNotHoldTheRun)
{
    // A folder without Screenshots: each of the six pictures fails to load with a box.
    std::string sDir = NewTempDir();
    // Record is not used because this run must start inside the empty folder and without --dir.
    std::string sCommand =
        std::string("cd '") + sDir + "' && '" + ZEROD_RECORDER + "' --frames 2 --out . >out.txt 2>err.txt";
    int iStatus = std::system(sCommand.c_str());
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0);
    std::string sErr = ReadFile(sDir + "/err.txt");
    size_t uBoxes = 0;
    for (size_t u = sErr.find("message box"); u != std::string::npos; u = sErr.find("message box", u + 1))
        ++uBoxes;
    EXPECT_EQ(uBoxes, 6u) << sErr;
    Picture first;
    // The frame must still be written after all the boxes, which shows that none of them stopped
    // the run.
    ASSERT_TRUE(LoadPicture(sDir + "/frame_0002.png", first));
    EXPECT_EQ(first.iWidth, 800);
}

} // namespace
