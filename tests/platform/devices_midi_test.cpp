// devices_midi_test.cpp — the "sequencer" device: a song the test writes plays through the synthesizer into SDL's
// disk audio output, pauses, resumes, rewinds; bad files, devices and commands fail without a sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sdl/internal/MidiFile.h"
#include "testing/TestSeams.h"
#include "tests/platform/MidiFixtures.h"
#include <mmsystem.h>

using namespace midi_fixtures;

namespace {
constexpr int kNotes = 24; // 7.2 s of song: about a second of output at the disk driver's pace below

bool WaitFor(const std::function<bool()>& fn, int iMilliseconds = 20000)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    while (!fn()) {
        if (std::chrono::steady_clock::now() > tEnd)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class Sequencer : public ::testing::Test {
protected:
    std::string m_sDir = ::testing::TempDir();
    std::string m_sSong;
    std::string m_sAudio;
    MCIDEVICEID m_wDevice = 0;

    void SetUp() override
    {
        // The disk driver writes every sample to a file; a short delay per buffer renders about ten times
        // faster than real time while a pause still writes only a little silence.
        // Files named after the test and the process: tests of several builds may run side by side.
        std::string sName = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                            std::to_string(getpid());
        m_sAudio = m_sDir + "zerod_audio_" + sName + ".raw";
        m_sSong = m_sDir + "zerod_song_" + sName + ".mid";
        std::remove(m_sAudio.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_sAudio.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        unsetenv("SDL_SOUNDFONTS");
        ASSERT_TRUE(WriteBytes(m_sSong, Song(kNotes)));
    }
    void TearDown() override
    {
        if (m_wDevice != 0)
            mciSendCommandA(m_wDevice, MCI_CLOSE, 0, 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_SOUNDFONTS");
        std::remove(m_sAudio.c_str());
        std::remove(m_sSong.c_str());
    }

    MCIERROR Open(const char* szFile, const char* szType = "sequencer")
    {
        MCI_OPEN_PARMSA op = {};
        op.lpstrDeviceType = szType;
        op.lpstrElementName = szFile;
        MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&op));
        if (e == 0)
            m_wDevice = op.wDeviceID;
        return e;
    }
    MCIERROR Send(UINT uMessage, DWORD_PTR dwFlags = 0)
    {
        MCI_SEEK_PARMS sp = {}; // the largest record these commands read
        return mciSendCommandA(m_wDevice, uMessage, dwFlags, reinterpret_cast<DWORD_PTR>(&sp));
    }
    int BurstsSoFar() const { return CountBursts(ReadSamples(m_sAudio)); }
    bool WaitForEnd() const
    {
        return WaitFor([] { return !TestMidiIsSounding(); });
    }
};

TEST_F(Sequencer, PlaysEveryNoteOfTheSongOnce)
{
    ASSERT_EQ(Open(m_sSong.c_str()), 0u);
    EXPECT_NE(m_wDevice, 0u);
    EXPECT_FALSE(TestMidiIsSounding()) << "opening does not start the song";
    ASSERT_EQ(Send(MCI_PLAY), 0u);
    EXPECT_TRUE(TestMidiIsSounding());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Send(MCI_PLAY), 0u) << "at the end, play without a rewind plays nothing more";
    EXPECT_FALSE(TestMidiIsSounding());
    ASSERT_EQ(Send(MCI_CLOSE), 0u);
    m_wDevice = 0;
    EXPECT_EQ(CountBursts(ReadSamples(m_sAudio)), kNotes);
}

TEST_F(Sequencer, PauseFallsSilentAndPlayGoesOnFromThere)
{
    ASSERT_EQ(Open(m_sSong.c_str()), 0u);
    ASSERT_EQ(Send(MCI_PLAY), 0u);
    ASSERT_TRUE(WaitFor([&] { return BurstsSoFar() >= 2; }));
    ASSERT_EQ(Send(MCI_PAUSE), 0u);
    EXPECT_FALSE(TestMidiIsSounding());
    size_t uAtPause = ReadSamples(m_sAudio).size();
    ASSERT_LT(BurstsSoFar(), kNotes - 2) << "the song ran to its end before the pause: the output is too fast";

    // Past the buffers already on their way, only silence follows while paused.
    constexpr size_t uInFlight = 2 * 2 * 1024;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    std::vector<int16_t> vPaused = ReadSamples(m_sAudio);
    ASSERT_GT(vPaused.size(), uAtPause + uInFlight + 4096) << "the output stopped instead of writing silence";
    EXPECT_TRUE(AllQuiet(vPaused, uAtPause + uInFlight));
    EXPECT_EQ(Send(MCI_PAUSE), 0u) << "pausing a paused song is harmless";

    ASSERT_EQ(Send(MCI_PLAY), 0u);
    EXPECT_TRUE(TestMidiIsSounding());
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(Send(MCI_CLOSE), 0u);
    m_wDevice = 0;
    std::vector<int16_t> vAll = ReadSamples(m_sAudio);
    EXPECT_GT(CountBursts(vAll, vPaused.size() / 2), 0) << "nothing sounded after the resume";
    // Every note once; a note cut by the pause shows as two parts at most.
    int iBursts = CountBursts(vAll);
    EXPECT_GE(iBursts, kNotes);
    EXPECT_LE(iBursts, kNotes + 1);
}

TEST_F(Sequencer, SeekToStartStopsAndPlayStartsOver)
{
    ASSERT_EQ(Open(m_sSong.c_str()), 0u);
    ASSERT_EQ(Send(MCI_PLAY), 0u);
    ASSERT_TRUE(WaitFor([&] { return BurstsSoFar() >= 3; }));
    ASSERT_EQ(Send(MCI_SEEK, MCI_SEEK_TO_START), 0u);
    EXPECT_FALSE(TestMidiIsSounding());
    int iBefore = BurstsSoFar();
    ASSERT_LT(iBefore, kNotes - 2);
    ASSERT_EQ(Send(MCI_PLAY), 0u);
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(Send(MCI_CLOSE), 0u);
    m_wDevice = 0;
    // The notes heard before the rewind, then the whole song again.
    EXPECT_GE(CountBursts(ReadSamples(m_sAudio)), kNotes + 3);
}

TEST_F(Sequencer, BadFilesDevicesAndSynthesizersFailTheOpen)
{
    std::string sBad = m_sSong + ".bad";
    Bytes vTruncated = Song(4);
    vTruncated.resize(vTruncated.size() - 5);
    struct Case {
        const char* szWhat;
        Bytes vFile;
        const char* szType;
        const char* szDriver;
        const char* szSoundFonts;
    };
    const Case aCases[] = {
        {"a cut-off track", vTruncated, "sequencer", "disk", nullptr},
        {"not MIDI at all", Bytes(64, 'x'), "sequencer", "disk", nullptr},
        {"an empty file", Bytes(), "sequencer", "disk", nullptr},
        {"another device", Song(2), "waveaudio", "disk", nullptr},
        {"no soundfont", Song(2), "sequencer", "disk", "/nonexistent/none.sf2"},
        {"no audio device", Song(2), "sequencer", "no-such-driver", nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szWhat);
        ASSERT_TRUE(WriteBytes(sBad, c.vFile));
        setenv("SDL_AUDIODRIVER", c.szDriver, 1);
        if (c.szSoundFonts != nullptr)
            setenv("SDL_SOUNDFONTS", c.szSoundFonts, 1);
        else
            unsetenv("SDL_SOUNDFONTS");
        EXPECT_NE(Open(sBad.c_str(), c.szType), 0u);
        EXPECT_EQ(m_wDevice, 0u);
        EXPECT_FALSE(TestMidiIsSounding());
    }
    unsetenv("SDL_SOUNDFONTS");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_NE(Open((m_sSong + ".missing").c_str()), 0u);
    EXPECT_NE(Open(nullptr), 0u);
    EXPECT_NE(Open(""), 0u);

    // A FIFO is no song file: the open fails as for a missing file, without waiting for a writer. (The test
    // holds the FIFO open itself, so that an open that waited would not hang the test but read no song.)
    std::string sFifo = m_sSong + ".fifo";
    std::remove(sFifo.c_str());
    ASSERT_EQ(mkfifo(sFifo.c_str(), 0644), 0);
    int fdHeld = open(sFifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fdHeld, 0);
    EXPECT_EQ(Open(sFifo.c_str()), static_cast<MCIERROR>(MCIERR_FILE_NOT_FOUND));
    close(fdHeld);
    std::remove(sFifo.c_str());

    std::remove(sBad.c_str());

    // After all of these a good song still opens.
    EXPECT_EQ(Open(m_sSong.c_str()), 0u);
}

TEST_F(Sequencer, CommandsNeedTheOpenDeviceAndKnownCommands)
{
    constexpr UINT kMciStatus = 0x0814;
    for (UINT uMessage : {MCI_PLAY, MCI_PAUSE, MCI_SEEK, MCI_CLOSE})
        EXPECT_EQ(mciSendCommandA(1, uMessage, 0, 0), MCIERR_INVALID_DEVICE_ID) << "nothing is open";
    ASSERT_EQ(Open(m_sSong.c_str()), 0u);
    MCIDEVICEID wFirst = m_wDevice;
    EXPECT_NE(Open(m_sSong.c_str()), 0u) << "one song at a time";
    EXPECT_EQ(m_wDevice, wFirst);
    EXPECT_EQ(mciSendCommandA(wFirst + 1, MCI_PLAY, 0, 0), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(Send(kMciStatus), MCIERR_UNRECOGNIZED_COMMAND);
    EXPECT_NE(Send(MCI_PLAY, MCI_WAIT), 0u) << "a play that waits would stall the frame loop";
    EXPECT_NE(Send(MCI_SEEK, 0), 0u);
    EXPECT_FALSE(TestMidiIsSounding());

    unsigned uBefore = TestMciCommandCount();
    ASSERT_EQ(Send(MCI_CLOSE), 0u);
    EXPECT_EQ(TestMciCommandCount(), uBefore + 1);
    EXPECT_EQ(Send(MCI_PLAY), MCIERR_INVALID_DEVICE_ID) << "a closed device's number is dead";
    m_wDevice = 0;
    ASSERT_EQ(Open(m_sSong.c_str()), 0u);
    EXPECT_NE(m_wDevice, wFirst) << "a new open gets a new number";
}

TEST(MidiFileCheck, AcceptsWellFormedFilesAndRejectsBrokenOnes)
{
    Bytes vNote = {0x00, 0x90, 60, 100, 0x10, 0x80, 60, 0};
    auto Track = [](Bytes vBody) {
        Bytes v = vBody;
        Bytes e = EndOfTrack();
        v.insert(v.end(), e.begin(), e.end());
        return v;
    };
    Bytes vWithUnknownChunk = File(1, 2, 96, {Track(vNote)});
    Append(vWithUnknownChunk, {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2});
    Bytes vSecond = {'M', 'T', 'r', 'k'};
    AppendBig32(vSecond, 4);
    Append(vSecond, {0x00, 0xFF, 0x2F, 0x00});
    vWithUnknownChunk.insert(vWithUnknownChunk.end(), vSecond.begin(), vSecond.end());
    Bytes vLongHeader = File(0, 1, 96, {Track(vNote)});
    vLongHeader[7] = 8; // a header two bytes longer than usual, with the bytes there
    vLongHeader.insert(vLongHeader.begin() + 14, {0, 0});

    struct Case {
        const char* szWhat;
        Bytes vFile;
        bool bGood;
    };
    const Case aCases[] = {
        {"one note", File(0, 1, 96, {Track(vNote)}), true},
        {"the test song", Song(3), true},
        {"running status", File(0, 1, 96, {Track({0x00, 0x90, 60, 100, 0x10, 60, 0})}), true},
        {"sysex and meta", File(0, 1, 96, {Track({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x03, 0x01, 'a'})}), true},
        {"frames-per-second timing", File(0, 1, 0xE728, {Track(vNote)}), true},
        {"an unknown chunk between tracks", vWithUnknownChunk, true},
        {"a longer header", vLongHeader, true},
        {"no end-of-track event", File(0, 1, 96, {vNote}), true},
        {"bytes after the end of the track", File(0, 1, 96, {{0x00, 0xFF, 0x2F, 0x00, 0x99}}), true},
        {"empty", Bytes(), false},
        {"a header cut short", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, false},
        {"not a header", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, false},
        {"format 3", File(3, 1, 96, {Track(vNote)}), false},
        {"format 0 with two tracks", File(0, 2, 96, {Track(vNote), Track(vNote)}), false},
        {"no tracks announced", File(1, 0, 96, {}), false},
        {"division 0", File(0, 1, 0, {Track(vNote)}), false},
        {"fewer tracks than announced", File(1, 2, 96, {Track(vNote)}), false},
        {"a data byte with no status", File(0, 1, 96, {Track({0x00, 60, 100})}), false},
        {"a note without its velocity", File(0, 1, 96, {{0x00, 0x90, 60}}), false},
        {"a status byte where data belongs", File(0, 1, 96, {Track({0x00, 0x90, 60, 0x80})}), false},
        {"a meta event longer than its track", File(0, 1, 96, {{0x00, 0xFF, 0x01, 0x7F, 'a'}}), false},
        {"a sysex longer than its track", File(0, 1, 96, {{0x00, 0xF0, 0x81, 0x00, 1, 2}}), false},
        {"a delta of five bytes", File(0, 1, 96, {{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1}}), false},
        {"a real-time byte in a track", File(0, 1, 96, {Track({0x00, 0xF8})}), false},
        {"a delta at the very end", File(0, 1, 96, {{0x00, 0x90, 60, 100, 0x10}}), false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(PlatformIsStandardMidiFile(c.vFile.data(), c.vFile.size()), c.bGood) << c.szWhat;

    // A track chunk whose length runs past the file.
    Bytes vLong = File(0, 1, 96, {Track(vNote)});
    vLong[21] += 1;
    EXPECT_FALSE(PlatformIsStandardMidiFile(vLong.data(), vLong.size()));
    // Every cut of a good file is refused or read within its bounds (the sanitizers watch the reads).
    Bytes vGood = Song(3);
    for (size_t n = 0; n < vGood.size(); ++n) {
        Bytes vCut(vGood.begin(), vGood.begin() + static_cast<long>(n));
        EXPECT_FALSE(PlatformIsStandardMidiFile(vCut.data(), vCut.size())) << "cut at " << n;
    }
}
} // namespace
