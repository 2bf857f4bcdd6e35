// recorder_options_test.cpp — the recorder's command line: what it accepts, what it turns down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/recorder/RecorderOptions.h"

namespace {

// Feeds argument lists to ParseRecorderOptions and checks either the options it fills in or its
// refusal with a message. Parse takes the list by value because the parser wants writable char
// pointers: they point into these copies, which live until the call returns. No program name is
// put in front, so the first option stands at index 0.
bool Parse(std::vector<std::string> vsArgs, RecorderOptions& o, std::string& sError)
{
    std::vector<char*> vp;
    for (std::string& s : vsArgs)
        vp.push_back(s.data());
    return ParseRecorderOptions(static_cast<int>(vp.size()), vp.data(), o, sError);
}

TEST(RecorderOptions, FramesAreSortedWithoutRepeatsAndDecideHowLongTheRunIs)
{
    RecorderOptions o;
    std::string sError;
    // The seed is 2^32 - 1, the largest that passes; 4294967296 is among the refusals below. The
    // repeated 400 must collapse into one entry.
    ASSERT_TRUE(Parse({"--frames", "400,50,2550,400", "--seed", "4294967295"}, o, sError)) << sError;
    EXPECT_EQ(o.viFrames, (std::vector<int>{50, 400, 2550}));
    EXPECT_EQ(o.ulSeed, 4294967295UL);
    EXPECT_EQ(o.LastFrame(), 2550);
}

TEST(RecorderOptions, AnimationRangeAndCycleShorthand)
{
    RecorderOptions o;
    std::string sError;
    ASSERT_TRUE(
        Parse({"--animation", "a.webp", "--from", "10", "--to", "90", "--step", "4", "--frames", "20"}, o, sError))
        << sError;
    EXPECT_EQ(o.iFrom, 10);
    EXPECT_EQ(o.iTo, 90);
    EXPECT_EQ(o.iStep, 4);
    // The range ends at 90 and the single frame is 20, so the later of the two decides the length.
    EXPECT_EQ(o.LastFrame(), 90);

    RecorderOptions c;
    ASSERT_TRUE(Parse({"--cycle", "--out", "dir"}, c, sError)) << sError;
    EXPECT_EQ(c.iFrom, 1);
    EXPECT_EQ(c.iTo, 2700);
    // Only a step above 1 is required here, so its exact value may change without breaking this
    // test.
    EXPECT_GT(c.iStep, 1);
    EXPECT_EQ(c.sAnimation, "dir/cycle.webp");
    EXPECT_EQ(c.LastFrame(), 2700);
}

TEST(RecorderOptions, TurnsDownWhatItCannotDo)
{
    const std::vector<std::vector<std::string>> vCases = {
        {},                // nothing to do
        {"--frames", "0"}, // frames count from 1
        {"--frames", "5,,6"},
        {"--frames", "5,"},
        {"--frames", "12x"},
        {"--frames"}, // value missing
        {"--seed", "-1"},
        {"--seed", "4294967296", "--frames", "1"},
        {"--quality", "101", "--cycle"},
        {"--animation", "a.webp"}, // no range end
        {"--animation", "a.webp", "--from", "10", "--to", "5"},
        {"--from", "1", "--to", "5", "--frames", "3"}, // a range without an animation
        {"--cycle", "--step", "3"},
        {"--strip", "s.png", "--cycle"}, // a strip is made of --frames
        {"--bogus", "1"},
        {"stray"},
    };
    for (const auto& vsArgs : vCases) {
        RecorderOptions o;
        // A new string for each case, so a message left by an earlier refusal cannot satisfy the
        // check for a non-empty one.
        std::string sError, sLine;
        for (const std::string& s : vsArgs)
            sLine += s + " ";
        EXPECT_FALSE(Parse(vsArgs, o, sError)) << "accepted: " << sLine;
        EXPECT_FALSE(sError.empty()) << sLine;
    }
}

} // namespace
