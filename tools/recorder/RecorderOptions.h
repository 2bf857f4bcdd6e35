// RecorderOptions.h — what the recorder is asked to do, read from its command line.
#pragma once

#include <string>
#include <vector>

struct RecorderOptions {
    unsigned long ulSeed = 1;  // the tick count at start, which seeds the scene's random numbers
    std::vector<int> viFrames; // frames to write as frame_NNNN.png (and to put on the strip), ascending
    std::string sOutDir = "."; // where the frame pictures go
    std::string sAnimation;    // animated WebP file, empty for none
    int iFrom = 1;             // the animation's first frame
    int iTo = 0;               // its last frame
    int iStep = 1;             // every iStep-th frame of the range goes into it
    int iQuality = 40;         // lossy quality of the animation, 0..100
    std::string sStrip;        // the --frames pictures side by side, scaled down, empty for none
    std::string sDirectory;    // the saver's working directory (where Screenshots/ is), empty: as started
    int iRunFrames = 0;        // frames to simulate at least, also when nothing is written
    bool bHelp = false;

    // The number of frames the run must simulate to deliver everything asked for.
    int LastFrame() const;
};

// Reads the arguments behind the program's name. False with a message in sError for anything it does not
// understand; frames are counted from 1.
bool ParseRecorderOptions(int argc, char** argv, RecorderOptions& options, std::string& sError);

// The usage text.
const char* RecorderUsage();
