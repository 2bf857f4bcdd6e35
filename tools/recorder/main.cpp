// main.cpp — zerod-record: runs the saver headless, faster than real time, and writes pictures of its frames.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/recorder/FrameStrip.h"
#include "tools/recorder/RecorderOptions.h"
#include "tools/recorder/SaverRun.h"
#include "tools/writers/AnimationWriter.h"
#include "tools/writers/PngWriter.h"

namespace {

// A path that still names the same file after the saver's working directory has changed.
std::string Absolute(const std::string& sPath)
{
    // The error_code form does not throw for a failed lookup; the path is then used as it was
    // given.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(sPath, ec);
    return ec ? sPath : p.string();
}

std::string FramePath(const std::string& sDir, int iFrame)
{
    char szName[32];
    // Four digits are the minimum, not a limit: frame 50 becomes frame_0050.png, and the largest
    // frame number, 10000000, still fits the buffer.
    std::snprintf(szName, sizeof szName, "frame_%04d.png", iFrame);
    return sDir + "/" + szName;
}

// The range is counted from iFrom, not from 0: --from 10 --step 4 takes 10, 14, 18. The option
// reader keeps iStep at 1 or more, so the remainder is defined.
bool InAnimation(const RecorderOptions& o, int iFrame)
{
    return !o.sAnimation.empty() && iFrame >= o.iFrom && iFrame <= o.iTo && (iFrame - o.iFrom) % o.iStep == 0;
}

// Everything the run delivers, and the files it has written.
struct Outputs {
    // Stays null until the first animation frame is captured, because only then is the picture
    // size known.
    std::unique_ptr<AnimationWriter> pAnimation;
    FrameStrip strip;
    std::vector<std::string> vsWritten;
    bool bFailed = false;

    // Reports at once but does not stop the run, so one bad file does not cost the others; main
    // turns bFailed into exit code 1.
    void Fail(const std::string& sWhat)
    {
        std::fprintf(stderr, "zerod-record: %s\n", sWhat.c_str());
        bFailed = true;
    }
};

// What happens to frame iFrame once it has run.
void TakeFrame(const RecorderOptions& o, const SaverRun& run, int iFrame, size_t& uNextPng, Outputs& out)
{
    // One index is enough because viFrames is ascending without repeats and main hands over the
    // frames in order.
    bool bPng = uNextPng < o.viFrames.size() && o.viFrames[uNextPng] == iFrame;
    bool bAnim = InAnimation(o, iFrame);
    // Pixels are read only for frames that go somewhere; a frame wanted as both picture and
    // animation is captured once.
    if (!bPng && !bAnim)
        return;

    std::vector<unsigned char> vRgba;
    int iW = 0, iH = 0;
    if (!run.Capture(vRgba, iW, iH)) {
        out.Fail("cannot read the window's pixels at frame " + std::to_string(iFrame));
        return;
    }
    if (bPng) {
        ++uNextPng;
        std::string sPath = FramePath(o.sOutDir, iFrame);
        if (WritePngRgba(sPath.c_str(), vRgba.data(), iW, iH))
            out.vsWritten.push_back(sPath);
        else
            out.Fail("cannot write " + sPath);
        if (!o.sStrip.empty() && !out.strip.AddFrame(vRgba.data(), iW, iH))
            out.Fail("frame " + std::to_string(iFrame) + " does not fit the strip");
    }
    if (bAnim) {
        if (!out.pAnimation)
            out.pAnimation.reset(new AnimationWriter(iW, iH, o.iQuality));
        // Each kept frame stands for the iStep frames up to the next one.
        int iMs = (iFrame - o.iFrom) * static_cast<int>(SaverRun::kFrameMs);
        // Time starts at 0 with frame iFrom, whatever its number: with --from 1 --step 6, frame 7
        // is shown from 6 * 15 = 90 ms.
        if (!out.pAnimation->AddFrame(vRgba.data(), iMs))
            out.Fail("animation: " + out.pAnimation->GetError());
    }
}

// iFramesRun may be below what was asked for when the saver ended early; the animation and strip
// are then written from the frames collected so far.
void WriteFinalFiles(const RecorderOptions& o, int iFramesRun, Outputs& out)
{
    if (out.pAnimation) {
        // The last kept frame lasts one step, as every other.
        int iLast = iFramesRun < o.iTo ? iFramesRun : o.iTo;
        // The integer division rounds down to a kept frame. For the whole cycle this is 1 + 2699 /
        // 6 * 6 = 2695, and the end below is (2694 + 6) * 15 = 40500 ms, exactly 2700 frames.
        int iLastKept = o.iFrom + (iLast - o.iFrom) / o.iStep * o.iStep;
        int iEndMs = (iLastKept - o.iFrom + o.iStep) * static_cast<int>(SaverRun::kFrameMs);
        if (out.pAnimation->Write(o.sAnimation.c_str(), iEndMs))
            out.vsWritten.push_back(o.sAnimation);
        else
            out.Fail("animation: " + out.pAnimation->GetError());
    }
    // A width of 0 means that no frame reached the strip, so there is no picture to write.
    if (!o.sStrip.empty() && out.strip.GetWidth() > 0) {
        if (WritePngRgba(o.sStrip.c_str(), out.strip.GetPixels().data(), out.strip.GetWidth(), out.strip.GetHeight()))
            out.vsWritten.push_back(o.sStrip);
        else
            out.Fail("cannot write " + o.sStrip);
    }
}

void PrintSummary(int iFrames, double dRealSeconds, const std::vector<std::string>& vsWritten)
{
    double dSimulated = iFrames * (SaverRun::kFrameMs / 1000.0);
    std::printf("frames simulated: %d\n", iFrames);
    std::printf("simulated seconds: %.3f\n", dSimulated);
    std::printf("real seconds: %.3f\n", dRealSeconds);
    std::printf("simulated seconds per real second: %.2f\n", dRealSeconds > 0 ? dSimulated / dRealSeconds : 0.0);
    for (const std::string& sPath : vsWritten) {
        std::error_code ec;
        // A size that cannot be read is printed as 0 bytes instead of throwing.
        auto uSize = std::filesystem::file_size(sPath, ec);
        std::printf("wrote %s: %llu bytes\n", sPath.c_str(), ec ? 0ULL : static_cast<unsigned long long>(uSize));
    }
}

} // namespace

// Exit code 2 stands for a bad command line or working directory, 1 for a saver that did not start
// or an output that failed, 0 for success.
int main(int argc, char** argv)
{
    RecorderOptions o;
    std::string sError;
    if (!ParseRecorderOptions(argc - 1, argv + 1, o, sError)) {
        std::fprintf(stderr, "zerod-record: %s\n%s", sError.c_str(), RecorderUsage());
        return 2;
    }
    if (o.bHelp) {
        std::fputs(RecorderUsage(), stdout);
        return 0;
    }

    // Output paths are fixed before the saver's working directory changes.
    o.sOutDir = Absolute(o.sOutDir);
    if (!o.sAnimation.empty())
        o.sAnimation = Absolute(o.sAnimation);
    if (!o.sStrip.empty())
        o.sStrip = Absolute(o.sStrip);
    // The folders of every file asked for are made when missing.
    std::error_code ec;
    // Runs on the absolute paths, so a bare file name has a parent folder here too. Errors are not
    // reported at this point; a file that cannot be written is reported when its turn comes.
    if (!o.viFrames.empty())
        std::filesystem::create_directories(o.sOutDir, ec);
    for (const std::string* pFile : {&o.sAnimation, &o.sStrip})
        if (!pFile->empty())
            std::filesystem::create_directories(std::filesystem::path(*pFile).parent_path(), ec);
    // Must follow the path and folder steps above, or relative outputs would land below the
    // saver's directory.
    if (!o.sDirectory.empty() && chdir(o.sDirectory.c_str()) != 0) {
        std::fprintf(stderr, "zerod-record: cannot change to %s\n", o.sDirectory.c_str());
        return 2;
    }

    auto tStart = std::chrono::steady_clock::now();
    SaverRun run;
    if (!run.Start(o.ulSeed, sError)) {
        std::fprintf(stderr, "zerod-record: %s\n", sError.c_str());
        return 1;
    }

    Outputs out;
    size_t uNextPng = 0;
    const int iLast = o.LastFrame();
    // Frame numbers start at 1, so iFrame equals run.GetFrames() once RunFrame has succeeded.
    for (int iFrame = 1; iFrame <= iLast; ++iFrame) {
        if (!run.RunFrame()) {
            out.Fail("the saver ended after frame " + std::to_string(run.GetFrames()));
            break;
        }
        TakeFrame(o, run, iFrame, uNextPng, out);
    }
    // The saver can end before the files are written, since the animation and strip hold their own
    // frame data. No capture is possible after this.
    run.End();
    WriteFinalFiles(o, run.GetFrames(), out);
    // The real time covers start, frames, end and file writing, so the printed speed includes
    // encoding.
    double dReal = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();

    PrintSummary(run.GetFrames(), dReal, out.vsWritten);
    return out.bFailed ? 1 : 0;
}
