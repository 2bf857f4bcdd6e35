// devices_test.cpp — the engine's joystick set-up and poll over a virtual stick, its capture, and the MIDI
// song's commands to the sequencer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <unistd.h>

#include "testing/TestSeams.h"
#include "tests/engine/TestScene.h"
#include "tests/platform/MidiFixtures.h"
#include <mmsystem.h>

namespace {
// The engine with its joystick and MIDI fields readable.
class DevicesEngine : public TestEngine {
public:
    using TestEngine::TestEngine;
    RECT Trip() const { return m_rcJoystickTrip; }
    UINT JoystickID() const { return m_uiJoystickID; }
    UINT MidiDevice() const { return m_uiMIDIPlayerID; }
};

class Devices : public ::testing::Test {
protected:
    DevicesEngine* m_pEngine = nullptr;

    void SetUp() override
    {
        ResetAll();
        m_pEngine = new DevicesEngine(nullptr, "Zerod Screen Saver", "Zerod Screen Saver", 1000, 1001, 8000, 800, 600);
    }
    void TearDown() override
    {
        // A test may have lost its engine already, so the pointer is only compared until it proves
        // to be the live one. The capture and the song are released while the engine still exists,
        // before the stick is unplugged.
        if (GameEngine::GetEngine() == m_pEngine) {
            m_pEngine->ReleaseJoystick();
            m_pEngine->CloseMIDIPlayer();
        }
        TestDetachVirtualJoystick();
        DeleteEngine();
        ResetAll();
    }

    // One poll; the state it handed to the scene.
    JoyState Poll()
    {
        // The size before the poll shows whether this poll added a state, so that an old entry is
        // not taken for a new one unnoticed.
        size_t uBefore = g_scene.vJoy.size();
        m_pEngine->CheckJoystick();
        EXPECT_EQ(g_scene.vJoy.size(), uBefore + 1) << "every poll calls HandleJoystick once";
        // An empty list gives a value that none of the tests expects, instead of calling back() on
        // an empty vector.
        return g_scene.vJoy.empty() ? JoyState(0xFFFF) : g_scene.vJoy.back();
    }
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(Devices, WithoutAStickInitFailsChangesNothingAndEveryPollIsNone)
{
    EXPECT_FALSE(m_pEngine->InitJoystick());
    EXPECT_TRUE(SameRect(m_pEngine->Trip(), RECT{0, 0, 0, 0}));
    EXPECT_EQ(Poll(), JOY_NONE);
    EXPECT_EQ(Poll(), JOY_NONE);
}

TEST_F(Devices, InitSetsTheDeadZoneHalfwayToEachEnd)
{
    ASSERT_EQ(TestAttachVirtualJoystick(), JOYSTICKID1);
    // Before the set-up the dead zone is all zero: a resting stick reads as right and down.
    EXPECT_EQ(Poll(), JOY_RIGHT | JOY_DOWN);
    ASSERT_TRUE(m_pEngine->InitJoystick());
    EXPECT_EQ(m_pEngine->JoystickID(), JOYSTICKID1);
    // The numbers fit a centre of 32767: 32767 / 2 is 16383 in whole numbers, and 32767 + 32768 /
    // 2 is 49151.
    EXPECT_TRUE(SameRect(m_pEngine->Trip(), RECT{16383, 16383, 49151, 49151}));
    EXPECT_EQ(Poll(), JOY_NONE);
}

TEST_F(Devices, PollTurnsPositionsAndButtonsIntoBits)
{
    ASSERT_EQ(TestAttachVirtualJoystick(), JOYSTICKID1);
    ASSERT_TRUE(m_pEngine->InitJoystick());
    struct Case {
        UINT x, y, uButtons;
        JoyState jsExpected;
    };
    // The edges belong to the dead zone: 16383 still reads as centred and 16382 is the first value
    // to the left, just as 49151 is centred and 49152 is not. Some answers are plain numbers, so
    // that the bit values themselves are checked and not just the names.
    const Case aCases[] = {
        {8000, 32768, JOY_BUTTON1, 0x11},                            // left, fire 1
        {65535, 65535, 0, 0x0A},                                     // right, down
        {32768, 32768, 0, JOY_NONE},                                 // the centre
        {16383, 49151, 0, JOY_NONE},                                 // exactly on the left and bottom edges
        {49151, 16383, 0, JOY_NONE},                                 // exactly on the right and top edges
        {16382, 49152, 0, JOY_LEFT | JOY_DOWN},                      // one past them
        {49152, 16382, JOY_BUTTON2, JOY_RIGHT | JOY_UP | JOY_FIRE2}, //
        {0, 0, JOY_BUTTON1 | JOY_BUTTON2, 0x35},                     // both ends and both buttons
        {32768, 32768, 0x4 | 0x8, JOY_NONE},                         // buttons 3 and 4 set no bit
    };
    // All cases share one stick and one engine, so a direction or button left over from the case
    // before would show up as an extra bit.
    for (const Case& c : aCases) {
        TestSetVirtualJoystick(c.x, c.y, c.uButtons);
        EXPECT_EQ(Poll(), c.jsExpected) << "at (" << c.x << ", " << c.y << ") buttons " << c.uButtons;
    }
}

TEST_F(Devices, AStickPulledOutBetweenPollsReadsAsNone)
{
    ASSERT_EQ(TestAttachVirtualJoystick(), JOYSTICKID1);
    ASSERT_TRUE(m_pEngine->InitJoystick());
    TestSetVirtualJoystick(0, 32768, JOY_BUTTON1);
    EXPECT_EQ(Poll(), JOY_LEFT | JOY_FIRE1);
    TestDetachVirtualJoystick();
    // The poll still reports to the scene after the stick has gone; Poll itself checks that the
    // call was made.
    EXPECT_EQ(Poll(), JOY_NONE);
    EXPECT_FALSE(m_pEngine->InitJoystick());
    EXPECT_TRUE(SameRect(m_pEngine->Trip(), RECT{16383, 16383, 49151, 49151})) << "a failed set-up keeps the old zone";
    // The new stick gets the same number, and InitJoystick is not called again: the id and dead
    // zone kept from before are enough to read 65535 as right.
    ASSERT_EQ(TestAttachVirtualJoystick(), JOYSTICKID1);
    TestSetVirtualJoystick(65535, 32768, 0);
    EXPECT_EQ(Poll(), JOY_RIGHT);
}

TEST_F(Devices, CapturedStickSendsItsMovesToTheEngineWindowUntilReleased)
{
    TestClockEnable(5000);
    ASSERT_TRUE(m_pEngine->Initialize(1));
    // Takes the messages of the window's creation, so that the counts below start from an empty
    // queue.
    PumpMessages();
    ASSERT_EQ(TestAttachVirtualJoystick(), JOYSTICKID1);
    ASSERT_TRUE(m_pEngine->InitJoystick());
    m_pEngine->CaptureJoystick();

    // The test clock is on, so time passes between polls only through the 20 ms step here. Each
    // call also drains the queue, so its count covers that one step alone.
    auto MovesAfter = [&](UINT x, UINT y) {
        TestSetVirtualJoystick(x, y, 0);
        TestClockAdvance(20);
        m_pEngine->CheckJoystick();
        std::vector<UINT> v = PumpMessages().vMessages;
        return std::count(v.begin(), v.end(), MM_JOY1MOVE);
    };
    EXPECT_EQ(MovesAfter(100, 100), 1);
    EXPECT_EQ(MovesAfter(100, 100), 0) << "a stick that stays put sends nothing";
    m_pEngine->ReleaseJoystick();
    // The position differs from the last one, so the zero comes from the release and not from a
    // stick that stayed put.
    EXPECT_EQ(MovesAfter(200, 200), 0);
}

class Midi : public Devices {
protected:
    std::string m_sSong;

    void SetUp() override
    {
        Devices::SetUp();
        // Overwrites a value that is already set, unlike the program's main, so these tests use
        // the dummy driver whatever the environment says.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Removed so that the result does not depend on a sound font set up on the machine.
        unsetenv("SDL_SOUNDFONTS");
        // The test's name and the process id keep test programs that run side by side from
        // overwriting each other's song.
        m_sSong = ::testing::TempDir() + "zerod_engine_song_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()) +
                  ".mid";
        ASSERT_TRUE(midi_fixtures::WriteBytes(m_sSong, midi_fixtures::Song(40)));
    }
    void TearDown() override
    {
        // The engine closes its player in here, so the file is removed only after the song has
        // been closed.
        Devices::TearDown();
        std::remove(m_sSong.c_str());
    }
};

TEST_F(Midi, PauseAndCloseWithNothingOpenSendNothing)
{
    // The count runs on from program start, so tests compare it with an earlier reading and not
    // with a fixed number.
    unsigned uBefore = TestMciCommandCount();
    m_pEngine->PauseMIDISong();
    m_pEngine->CloseMIDIPlayer();
    EXPECT_EQ(TestMciCommandCount(), uBefore);
    EXPECT_EQ(m_pEngine->MidiDevice(), 0u);
}

TEST_F(Midi, AFailedOpenLeavesTheSequencerClosedAndPlaysNothing)
{
    std::string sBad = m_sSong + ".bad";
    midi_fixtures::Bytes vBad = midi_fixtures::Song(4);
    // A standard MIDI header chunk takes 14 bytes, so cutting at 20 leaves a file that ends inside
    // the chunk after it.
    vBad.resize(20);
    ASSERT_TRUE(midi_fixtures::WriteBytes(sBad, vBad));
    // Three ways to fail: a damaged file, a file that does not exist and an empty name.
    for (const std::string& sFile : {sBad, m_sSong + ".missing", std::string()}) {
        unsigned uBefore = TestMciCommandCount();
        m_pEngine->PlayMIDISong(sFile.c_str(), TRUE);
        EXPECT_EQ(TestMciCommandCount(), uBefore + 1) << "only the open was sent for '" << sFile << "'";
        EXPECT_EQ(m_pEngine->MidiDevice(), 0u);
        EXPECT_FALSE(TestMidiIsSounding());
    }
    std::remove(sBad.c_str());
}

TEST_F(Midi, PlayPauseResumeRestartAndClose)
{
    // All later counts are relative to this one and add up step by step, so one command too many
    // makes every check after it fail as well.
    unsigned uStart = TestMciCommandCount();
    m_pEngine->PlayMIDISong(m_sSong.c_str(), TRUE); // open, seek, play
    EXPECT_EQ(TestMciCommandCount(), uStart + 3);
    UINT uDevice = m_pEngine->MidiDevice();
    ASSERT_NE(uDevice, 0u);
    EXPECT_TRUE(TestMidiIsSounding());

    m_pEngine->PauseMIDISong();
    EXPECT_EQ(TestMciCommandCount(), uStart + 4);
    EXPECT_FALSE(TestMidiIsSounding());

    // While open, the name is not looked at: this resumes the open song with a play alone.
    m_pEngine->PlayMIDISong("no-such-file.mid", FALSE);
    EXPECT_EQ(TestMciCommandCount(), uStart + 5);
    // The same device id shows that the song was resumed, not opened a second time.
    EXPECT_EQ(m_pEngine->MidiDevice(), uDevice);
    EXPECT_TRUE(TestMidiIsSounding());

    // A null name is fine here because the song is still open. TRUE asks for a restart, which adds
    // the seek: 5 + 2 = 7.
    m_pEngine->PlayMIDISong(nullptr, TRUE); // seek and play
    EXPECT_EQ(TestMciCommandCount(), uStart + 7);
    EXPECT_TRUE(TestMidiIsSounding());

    m_pEngine->CloseMIDIPlayer();
    EXPECT_EQ(TestMciCommandCount(), uStart + 8);
    EXPECT_EQ(m_pEngine->MidiDevice(), 0u);
    EXPECT_FALSE(TestMidiIsSounding());
    // The device id is 0 by now, so a second close has nothing to send.
    m_pEngine->CloseMIDIPlayer();
    EXPECT_EQ(TestMciCommandCount(), uStart + 8);

    // Closed, the next song opens afresh.
    m_pEngine->PlayMIDISong(m_sSong.c_str(), FALSE); // open, play
    // FALSE leaves out the seek, so opening and playing add two commands, 8 + 2 = 10, where the
    // first start with TRUE took three.
    EXPECT_EQ(TestMciCommandCount(), uStart + 10);
    EXPECT_NE(m_pEngine->MidiDevice(), 0u);
    EXPECT_TRUE(TestMidiIsSounding());
}
} // namespace
