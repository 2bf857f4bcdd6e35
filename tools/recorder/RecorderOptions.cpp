// RecorderOptions.cpp — the recorder's command line.
#include "tools/recorder/RecorderOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Frames of a whole undisturbed first cycle, and the step that keeps its animation a few megabytes.
constexpr int kCycleFrames = 2700;
// With this step the whole cycle keeps frames 1, 7, 13 and so on up to 2695, which is 450
// pictures.
constexpr int kCycleStep = 6;
// The bound also keeps frame times in int range: ten million frames of 15 ms are 150,000,000 ms.
constexpr int kMaxFrame = 10000000; // more than a day and a half of the saver's time

// A whole decimal number from lo to hi, nothing else in the text.
bool ParseNumber(const char* szText, long lo, long hi, long& lValue)
{
    // Empty text has to be caught here: strtol would return 0 for it without an error, and 0 is a
    // valid seed and a valid quality.
    if (szText == nullptr || *szText == '\0')
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* pEnd = nullptr;
    long l = std::strtol(szText, &pEnd, 10);
    // The end pointer must have reached the terminator, so "12x" fails at the x. lValue is written
    // only after all tests have passed.
    if (errno != 0 || *pEnd != '\0' || l < lo || l > hi)
        return false;
    lValue = l;
    return true;
}

// "50,200,350": frame numbers from 1, any order, repeats dropped.
bool ParseFrameList(const std::string& sList, std::vector<int>& viFrames)
{
    // The numbers gather in a local list, so viFrames keeps its old contents when any item is bad.
    std::vector<int> vi;
    size_t uStart = 0;
    for (;;) {
        size_t uComma = sList.find(',', uStart);
        // An empty item, as in "50,,200" or after a trailing comma, gives ParseNumber an empty
        // text and fails the whole list.
        std::string sItem = sList.substr(uStart, uComma == std::string::npos ? std::string::npos : uComma - uStart);
        long l = 0;
        if (!ParseNumber(sItem.c_str(), 1, kMaxFrame, l))
            return false;
        vi.push_back(static_cast<int>(l));
        if (uComma == std::string::npos)
            break;
        uStart = uComma + 1;
    }
    // unique removes only neighbouring repeats, so the sort must come first: "350,50,50" becomes
    // 50, 350. LastFrame and the recorder's frame loop both rely on the ascending order.
    std::sort(vi.begin(), vi.end());
    vi.erase(std::unique(vi.begin(), vi.end()), vi.end());
    viFrames = vi;
    return true;
}

} // namespace

// The furthest of the three requests wins: --frames 50,200 with --run 100 gives 200. A result of 0
// means that nothing was asked for, which ParseRecorderOptions turns into an error.
int RecorderOptions::LastFrame() const
{
    int iLast = iRunFrames;
    // The list is sorted, so its last entry is the largest.
    if (!viFrames.empty())
        iLast = std::max(iLast, viFrames.back());
    if (!sAnimation.empty())
        iLast = std::max(iLast, iTo);
    return iLast;
}

// Everything is read into a local copy that reaches options only on success, so a failed call
// leaves the caller's options untouched. The checks that compare options wait until the loop is
// done, so the arguments may come in any order; when an option is repeated, the last value stands.
bool ParseRecorderOptions(int argc, char** argv, RecorderOptions& options, std::string& sError)
{
    RecorderOptions o;
    bool bCycle = false, bRange = false;
    for (int i = 0; i < argc; ++i) {
        std::string sArg = argv[i];
        // The options without a value are handled before the test for a following argument, so
        // they may stand last.
        if (sArg == "--help" || sArg == "-h") {
            o.bHelp = true;
            continue;
        }
        if (sArg == "--cycle") {
            bCycle = true;
            continue;
        }
        if (i + 1 >= argc) {
            sError = sArg.rfind("--", 0) == 0 ? sArg + " needs a value" : "unknown argument " + sArg;
            return false;
        }
        const char* szValue = argv[++i];
        // Each reader stores the value and answers whether it was good.
        auto Int = [szValue](long lo, long hi, int& iOut) {
            // The comma expression stores the number and yields true; since it stands behind &&, a
            // bad value leaves iOut as it was.
            long l = 0;
            return ParseNumber(szValue, lo, hi, l) && ((iOut = static_cast<int>(l)), true);
        };
        auto Text = [szValue](std::string& sOut) { return *szValue != '\0' && ((sOut = szValue), true); };
        bool bOk = true;
        if (sArg == "--seed") {
            long l = 0;
            // The upper bound is the largest 32-bit number, because SaverRun::Start passes the
            // seed on as a DWORD.
            bOk = ParseNumber(szValue, 0, 4294967295L, l);
            o.ulSeed = static_cast<unsigned long>(l);
        } else if (sArg == "--frames") {
            bOk = ParseFrameList(szValue, o.viFrames);
        } else if (sArg == "--out") {
            bOk = Text(o.sOutDir);
        } else if (sArg == "--animation") {
            bOk = Text(o.sAnimation);
        } else if (sArg == "--from" || sArg == "--to" || sArg == "--step") {
            int& iField = sArg == "--from" ? o.iFrom : (sArg == "--to" ? o.iTo : o.iStep);
            bOk = Int(1, kMaxFrame, iField);
            // The flag is needed because the values cannot tell: --from 1 looks just like the
            // default.
            bRange = true;
        } else if (sArg == "--quality") {
            bOk = Int(0, 100, o.iQuality);
        } else if (sArg == "--strip") {
            bOk = Text(o.sStrip);
        } else if (sArg == "--dir") {
            bOk = Text(o.sDirectory);
        } else if (sArg == "--run") {
            bOk = Int(1, kMaxFrame, o.iRunFrames);
        } else {
            sError = "unknown argument " + sArg;
            return false;
        }
        if (!bOk) {
            sError = "bad value for " + sArg + ": " + szValue;
            return false;
        }
    }
    // Help skips the checks below, so --help alone does not end in "nothing to do". A bad argument
    // has already failed in the loop.
    if (o.bHelp) {
        options = o;
        return true;
    }

    if (bCycle) {
        if (bRange) {
            sError = "--cycle chooses the frames itself: leave out --from, --to and --step";
            return false;
        }
        o.iFrom = 1;
        o.iTo = kCycleFrames;
        o.iStep = kCycleStep;
        // Done after the loop, so that an --out given behind --cycle still decides the folder.
        if (o.sAnimation.empty())
            o.sAnimation = o.sOutDir + "/cycle.webp";
    }
    // 0 can only mean that --to was not given, since the reader accepts nothing below 1.
    if (!o.sAnimation.empty() && o.iTo == 0) {
        sError = "--animation needs --to (or --cycle)";
        return false;
    }
    if (o.sAnimation.empty() && bRange) {
        sError = "--from, --to and --step belong to --animation";
        return false;
    }
    // Equal ends are allowed and give an animation of one frame.
    if (!o.sAnimation.empty() && o.iTo < o.iFrom) {
        sError = "--to is before --from";
        return false;
    }
    if (!o.sStrip.empty() && o.viFrames.empty()) {
        sError = "--strip puts the --frames side by side: give --frames";
        return false;
    }
    if (o.LastFrame() == 0) {
        sError = "nothing to do: give --frames, --animation, --cycle or --run";
        return false;
    }
    options = o;
    return true;
}

const char* RecorderUsage()
{
    return "usage: zerod-record [options]\n"
           "Runs the saver headless on a simulated clock and writes pictures of its frames (counted from 1).\n"
           "  --seed N          tick count at start, which seeds the scene's random numbers (default 1)\n"
           "  --frames LIST     frames to write as OUT/frame_NNNN.png, e.g. 50,200,350,400,1500,2550\n"
           "  --out DIR         folder for the frame pictures (default .)\n"
           "  --animation FILE  animated WebP of frames --from A --to B, every --step S-th (default 1..B, 1)\n"
           "  --quality Q       lossy quality of the animation, 0..100 (default 40)\n"
           "  --cycle           the whole first cycle, frames 1..2700, every 6th (default file OUT/cycle.webp)\n"
           "  --strip FILE      the --frames side by side, a quarter of their size, as one PNG\n"
           "  --dir DIR         run the saver in DIR, where its Screenshots folder is (default: here)\n"
           "  --run N           simulate at least N frames\n";
}
