// files_test.cpp — opening files by Windows-style paths (regular files only), reading, writing, seeking, closing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "platform/common/PlatformEntry.h"
#include <windows.h>

namespace {

// A temporary folder holding Sub/data.bin with the bytes 0..99; the test runs inside it.
class FilesTest : public ::testing::Test {
protected:
    // The folder is built through its absolute path first and entered last, so the tests can use
    // short relative names. The working directory belongs to the whole process, which is why the
    // old one is kept for TearDown.
    void SetUp() override
    {
        // mkdtemp writes the name it picked over the six X's, so this has to be a writable array,
        // not a pointer to a literal.
        char szTemplate[] = "/tmp/zerod_files_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_sFolder = szTemplate;
        ASSERT_EQ(system(("mkdir " + m_sFolder + "/Sub").c_str()), 0);
        std::FILE* pFile = std::fopen((m_sFolder + "/Sub/data.bin").c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        // Each byte equals its own offset, so a value read back tells which position it came from.
        for (int i = 0; i < 100; ++i)
            std::fputc(i, pFile);
        std::fclose(pFile);
        char szOld[4096];
        ASSERT_NE(getcwd(szOld, sizeof szOld), nullptr);
        m_sOldFolder = szOld;
        ASSERT_EQ(chdir(m_sFolder.c_str()), 0);
    }
    void TearDown() override
    {
        // Leave the folder before deleting it: a later test would otherwise start in a directory
        // that no longer exists, and its getcwd would fail.
        ASSERT_EQ(chdir(m_sOldFolder.c_str()), 0);
        system(("rm -rf " + m_sFolder).c_str());
    }
    // Returns the handle unchecked, because some tests want the open to fail. Whoever gets a valid
    // handle closes it.
    static HANDLE Open(const char* szName)
    {
        return CreateFileA(szName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }
    std::string m_sFolder, m_sOldFolder;
};

TEST_F(FilesTest, BackslashPathOpensAndReads)
{
    HANDLE hFile = Open("Sub\\data.bin");
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    unsigned char ab[20] = {};
    DWORD cbRead = 0;
    ASSERT_TRUE(ReadFile(hFile, ab, 14, &cbRead, nullptr));
    EXPECT_EQ(cbRead, 14u);
    EXPECT_EQ(ab[0], 0);
    EXPECT_EQ(ab[13], 13);
    EXPECT_TRUE(CloseHandle(hFile));
    // The closed handle is still passed on purpose: a second close and a read must both be
    // refused. cbRead held 14 from the read above, so the 0 shows that the failing read sets the
    // count too.
    EXPECT_FALSE(CloseHandle(hFile));
    EXPECT_FALSE(ReadFile(hFile, ab, 1, &cbRead, nullptr));
    EXPECT_EQ(cbRead, 0u);
}

TEST_F(FilesTest, SeekingFromEachOriginAndReadingPastTheEnd)
{
    HANDLE hFile = Open("Sub/data.bin");
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    unsigned char ab[20] = {};
    DWORD cbRead = 0;
    EXPECT_EQ(SetFilePointer(hFile, 50, nullptr, FILE_BEGIN), 50u);
    ASSERT_TRUE(ReadFile(hFile, ab, 4, &cbRead, nullptr));
    EXPECT_EQ(ab[0], 50);
    // The read of 4 bytes moved the position from 50 to 54, and 54 - 10 = 44. From the end, 100 -
    // 5 = 95, which leaves the five bytes 95 to 99 for the next read.
    EXPECT_EQ(SetFilePointer(hFile, -10, nullptr, FILE_CURRENT), 44u);
    EXPECT_EQ(SetFilePointer(hFile, -5, nullptr, FILE_END), 95u);
    // Fewer bytes than asked at the end is success with the count; at the end, zero bytes.
    ASSERT_TRUE(ReadFile(hFile, ab, 10, &cbRead, nullptr));
    EXPECT_EQ(cbRead, 5u);
    EXPECT_EQ(ab[4], 99);
    ASSERT_TRUE(ReadFile(hFile, ab, 10, &cbRead, nullptr));
    EXPECT_EQ(cbRead, 0u);
    // Before the start fails and leaves the position alone.
    EXPECT_EQ(SetFilePointer(hFile, 7, nullptr, FILE_BEGIN), 7u);
    // Both requests land at -1: 7 - 8 from the current position and 100 - 101 from the end. The
    // byte 7 read afterwards proves that neither moved the position.
    EXPECT_EQ(SetFilePointer(hFile, -8, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(SetFilePointer(hFile, -101, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    ASSERT_TRUE(ReadFile(hFile, ab, 1, &cbRead, nullptr));
    EXPECT_EQ(ab[0], 7);
    // With a pointer for the high half the distance is a 64-bit number, here 0 and 3, and the high
    // half of the new position comes back through the same variable.
    LONG lHigh = 0;
    EXPECT_EQ(SetFilePointer(hFile, 3, &lHigh, FILE_BEGIN), 3u);
    EXPECT_EQ(lHigh, 0);
    CloseHandle(hFile);
}

TEST_F(FilesTest, MissingFilesAndBadRequestsGiveTheInvalidHandle)
{
    // A missing file, a missing folder, an empty name and a null name fail alike. The failure
    // value is INVALID_HANDLE_VALUE and not null, so callers have to compare with that;
    // CloseHandle refuses both.
    EXPECT_EQ(Open("Sub\\missing.bin"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open("Nowhere\\data.bin"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open(""), INVALID_HANDLE_VALUE);
    EXPECT_EQ(Open(nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(SetFilePointer(INVALID_HANDLE_VALUE, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(CloseHandle(nullptr));
}

TEST_F(FilesTest, CreateAlwaysMakesAnEmptyFile)
{
    HANDLE hFile =
        CreateFileA("Sub\\new.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    unsigned char b = 0;
    DWORD cbRead = 0;
    EXPECT_FALSE(ReadFile(hFile, &b, 1, &cbRead, nullptr)); // opened for writing only
    EXPECT_TRUE(CloseHandle(hFile));
    hFile = Open("Sub\\new.bin");
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    // Seeking to the end returns the file's size, so 0 means the new file is empty.
    EXPECT_EQ(SetFilePointer(hFile, 0, nullptr, FILE_END), 0u);
    CloseHandle(hFile);
}

TEST_F(FilesTest, WritingCountsTheBytesAndNeedsAHandleForWriting)
{
    HANDLE hFile =
        CreateFileA("Sub\\out.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    const unsigned char ab[5] = {9, 8, 7, 6, 5};
    DWORD cbWritten = 0;
    ASSERT_TRUE(WriteFile(hFile, ab, 5, &cbWritten, nullptr));
    EXPECT_EQ(cbWritten, 5u);
    // Writing zero bytes is a success, and the count drops from the earlier 5 to 0.
    ASSERT_TRUE(WriteFile(hFile, ab, 0, &cbWritten, nullptr));
    EXPECT_EQ(cbWritten, 0u);
    EXPECT_TRUE(CloseHandle(hFile));
    EXPECT_FALSE(WriteFile(hFile, ab, 1, &cbWritten, nullptr));

    // Opened for reading only: writing fails and writes nothing.
    hFile = Open("Sub/out.bin");
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    // A value no call here would report, so that the 0 below can only come from the failing write.
    cbWritten = 77;
    EXPECT_FALSE(WriteFile(hFile, ab, 1, &cbWritten, nullptr));
    EXPECT_EQ(cbWritten, 0u);
    unsigned char abRead[8] = {};
    DWORD cbRead = 0;
    // Asks for 8 bytes of a file that holds 5. Building the vector from cbRead compares the length
    // as well as the bytes.
    ASSERT_TRUE(ReadFile(hFile, abRead, 8, &cbRead, nullptr));
    EXPECT_EQ(std::vector<unsigned char>(abRead, abRead + cbRead), std::vector<unsigned char>(ab, ab + 5));
    CloseHandle(hFile);

    // An existing file opened for writing keeps its bytes; writing replaces them from the start.
    hFile = CreateFileA("Sub/data.bin", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(WriteFile(hFile, ab, 2, &cbWritten, nullptr));
    CloseHandle(hFile);
    hFile = Open("Sub/data.bin");
    // The size is still 100, so opening did not cut the file short. Of the first three bytes, 9
    // and 8 are new and the 2 is the old byte at offset 2.
    EXPECT_EQ(SetFilePointer(hFile, 0, nullptr, FILE_END), 100u);
    SetFilePointer(hFile, 0, nullptr, FILE_BEGIN);
    ASSERT_TRUE(ReadFile(hFile, abRead, 3, &cbRead, nullptr));
    EXPECT_EQ(std::vector<unsigned char>(abRead, abRead + 3), (std::vector<unsigned char>{9, 8, 2}));
    CloseHandle(hFile);
}

// A folder, a FIFO and a device are no files: every way of opening them fails, and at once, although a FIFO's
// reading end would wait for a writer and its writing end for a reader; the FIFO stays what it was.
TEST_F(FilesTest, WhatIsNotARegularFileCannotBeOpenedAndNothingWaits)
{
    ASSERT_EQ(mkfifo("Sub/fifo", 0644), 0);
    struct Request {
        DWORD dwAccess;
        DWORD dwCreation;
    };
    // Reading, writing and both, with each way of creating that the case allows for. Five requests
    // on three paths make fifteen opens.
    const Request requests[] = {{GENERIC_READ, OPEN_EXISTING},
                                {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING},
                                {GENERIC_WRITE, OPEN_EXISTING},
                                {GENERIC_WRITE, CREATE_ALWAYS},
                                {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS}};
    for (const char* szPath : {"Sub", "Sub\\fifo", "/dev/null"}) {
        for (const Request& r : requests) {
            SCOPED_TRACE(std::string(szPath) + " access " + std::to_string(r.dwAccess) + " creation " +
                         std::to_string(r.dwCreation));
            // The open runs on its own thread so that a blocked one cannot hang the test.
            // launch::async is needed: a deferred call would run inside get() on this thread, and
            // wait_for would never report a timeout. The captures by reference hold because get()
            // is reached before the loop variables go away.
            std::future<HANDLE> opening = std::async(std::launch::async, [&] {
                return CreateFileA(szPath, r.dwAccess, 0, nullptr, r.dwCreation, FILE_ATTRIBUTE_NORMAL, nullptr);
            });
            // An open that waits is let go by the other end coming and going, and fails the case.
            bool bWaited = false;
            while (opening.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
                bWaited = true;
                // O_NONBLOCK keeps this thread from waiting in its turn. Opening the reading end
                // succeeds at once and releases a waiting writer; opening the writing end releases
                // a waiting reader, and fails when there is none, hence the check of fd.
                for (int iFlags : {O_RDONLY | O_NONBLOCK, O_WRONLY | O_NONBLOCK}) {
                    int fd = open("Sub/fifo", iFlags);
                    if (fd >= 0)
                        close(fd);
                }
            }
            HANDLE hFile = opening.get();
            EXPECT_FALSE(bWaited) << "the open waited";
            EXPECT_EQ(hFile, INVALID_HANDLE_VALUE);
            // A handle that should not exist is closed all the same, so that an open end of the
            // FIFO does not change how the next request behaves.
            if (hFile != INVALID_HANDLE_VALUE)
                CloseHandle(hFile);
        }
    }
    struct stat st;
    // The CREATE_ALWAYS requests must not have put a regular file in the FIFO's place.
    ASSERT_EQ(stat("Sub/fifo", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace

// The program's data folder: a name to read that the current folder lacks is looked for there; the current folder
// comes first, and nothing is written there.
TEST_F(FilesTest, ANameTheCurrentFolderLacksIsReadFromTheDataFolder)
{
    const std::string sData = m_sFolder + "/data";
    ASSERT_EQ(system(("mkdir -p " + sData + "/Sub " + sData + "/Other").c_str()), 0);
    auto write = [](const std::string& sPath, char c) {
        std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fputc(c, pFile);
        std::fclose(pFile);
    };
    write(sData + "/Sub/data.bin", 'D');
    write(sData + "/Sub/only-there.bin", 'T');
    write(sData + "/Other/x.bin", 'X');
    auto first = [](const char* szName) {
        HANDLE hFile = Open(szName);
        if (hFile == INVALID_HANDLE_VALUE)
            return -1;
        unsigned char c = 0;
        DWORD cbRead = 0;
        ReadFile(hFile, &c, 1, &cbRead, nullptr);
        CloseHandle(hFile);
        return cbRead == 1 ? int(c) : -2;
    };
    PlatformUseDataFolder(sData);
    EXPECT_EQ(first("Sub\\data.bin"), 0);                       // the current folder's own
    EXPECT_EQ(first("Sub\\only-there.bin"), 'T');               // the current folder's Sub lacks it
    EXPECT_EQ(first("Other\\x.bin"), 'X');                      // the current folder has no Other at all
    EXPECT_EQ(first("Sub\\missing.bin"), -1);                   // in neither
    EXPECT_EQ(first((m_sFolder + "/Other/x.bin").c_str()), -1); // an absolute name is that file only
    // Written names stay in the current folder.
    HANDLE hNew = CreateFileA("Sub\\only-there.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hNew, INVALID_HANDLE_VALUE);
    CloseHandle(hNew);
    struct stat st;
    ASSERT_EQ(stat((sData + "/Sub/only-there.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 1);
    ASSERT_EQ(stat("Sub/only-there.bin", &st), 0);
    EXPECT_EQ(st.st_size, 0);
    PlatformUseDataFolder("");
    EXPECT_EQ(first("Other\\x.bin"), -1);
}

// The data folder found from where the running program lies: the installed one first, then, only for a program
// run in its build folder, the source folder.
TEST_F(FilesTest, TheDataFolderIsFoundBesideTheProgram)
{
    char szProgram[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", szProgram, sizeof szProgram - 1), 0);
    std::string sProgramFolder = szProgram;
    sProgramFolder.erase(sProgramFolder.rfind('/'));
    // From the program's folder up to the root, then down to this test's folder.
    std::string sUp;
    for (char c : sProgramFolder)
        if (c == '/')
            sUp += "../";
    const std::string sInstalled = m_sFolder + "/share/zerod", sSource = m_sFolder + "/source";
    ASSERT_EQ(system(("mkdir -p '" + sInstalled + "' '" + sSource + "/Screenshots'").c_str()), 0);
    const std::string sFromProgram = sUp + sInstalled.substr(1);
    EXPECT_EQ(PlatformFindDataFolder("Screenshots", sFromProgram.c_str(), nullptr, nullptr), "");
    EXPECT_EQ(PlatformFindDataFolder("Screenshots", sFromProgram.c_str(), sProgramFolder.c_str(), sSource.c_str()),
              sSource);
    EXPECT_EQ(PlatformFindDataFolder("Screenshots", sFromProgram.c_str(), m_sFolder.c_str(), sSource.c_str()), "");
    ASSERT_EQ(mkdir((sInstalled + "/Screenshots").c_str(), 0755), 0);
    EXPECT_EQ(PlatformFindDataFolder("Screenshots", sFromProgram.c_str(), sProgramFolder.c_str(), sSource.c_str()),
              sInstalled);
}
