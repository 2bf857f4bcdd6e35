// files_picture_folder_test.cpp — the JPEG files of a picture folder: found by name in the folder and below it,
// everything else left out; folders that cannot be used refused with one line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/PlatformEntry.h"

namespace {

class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/zerod-folder-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_sRoot = szTemplate;
    }
    void TearDown() override { std::system(("rm -rf '" + m_sRoot + "'").c_str()); }

    void File(const std::string& sRelative) { std::ofstream(m_sRoot + "/" + sRelative) << "x"; }
    void Folder(const std::string& sRelative) { ASSERT_EQ(mkdir((m_sRoot + "/" + sRelative).c_str(), 0755), 0); }

    std::string m_sRoot;
};

TEST_F(PictureFolderTest, FindsJpegNamesBelowAndLeavesTheRestOut)
{
    Folder("trip");
    Folder("trip/day 2");
    Folder(".thumbnails");
    Folder("notes.jpg"); // a folder with a picture's name is still a folder
    File("a.jpg");
    File("B.JPEG");
    File("trip/c.jpe");
    File("trip/day 2/d.jfif");
    File("trip/day 2/e.Jpg");
    File("notes.jpg/f.jpg");
    File("picture.png");
    File("jpg");
    File("trip/readme.txt");
    File(".hidden.jpg");
    File(".thumbnails/g.jpg");
    ASSERT_EQ(symlink((m_sRoot + "/a.jpg").c_str(), (m_sRoot + "/link.jpg").c_str()), 0);
    ASSERT_EQ(symlink(m_sRoot.c_str(), (m_sRoot + "/trip/loop").c_str()), 0); // back up: not followed
    ASSERT_EQ(symlink("/nowhere.jpg", (m_sRoot + "/dangling.jpg").c_str()), 0);

    std::vector<std::string> vFiles;
    std::string sError;
    ASSERT_TRUE(PlatformFindJpegFiles(m_sRoot.c_str(), &vFiles, &sError)) << sError;
    std::vector<std::string> vWant = {
        "B.JPEG", "a.jpg", "link.jpg", "notes.jpg/f.jpg", "trip/c.jpe", "trip/day 2/d.jfif", "trip/day 2/e.Jpg"};
    for (std::string& sWant : vWant)
        sWant = m_sRoot + "/" + sWant;
    EXPECT_EQ(vFiles, vWant);

    // A file of the folder, as a file chooser hands one over, stands for its folder; so does a trailing slash.
    std::vector<std::string> vFromFile;
    ASSERT_TRUE(PlatformFindJpegFiles((m_sRoot + "/picture.png").c_str(), &vFromFile, &sError)) << sError;
    EXPECT_EQ(vFromFile, vWant);
    std::vector<std::string> vFromSlash;
    ASSERT_TRUE(PlatformFindJpegFiles((m_sRoot + "/").c_str(), &vFromSlash, &sError)) << sError;
    EXPECT_EQ(vFromSlash, vWant);
}

TEST_F(PictureFolderTest, RefusesFoldersItCannotUseInOneLine)
{
    File("only.png");
    Folder("empty");
    struct Case {
        std::string sPath;
        std::string sWhy;
    } const cases[] = {
        {m_sRoot + "/absent", "No such file or directory"},
        {"", "No such file or directory"},
        {m_sRoot + "/empty", "no JPEG files in it or the folders below it (32 levels at most)"},
        {m_sRoot, "no JPEG files in it"},
        {"/dev/null", "not a folder"},
        {m_sRoot + "/line\nbreak\x1b[2J", "\"" + m_sRoot + "/line\\nbreak\\x1b[2J\": No such file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> vFiles = {"left over"};
        std::string sError;
        EXPECT_FALSE(PlatformFindJpegFiles(c.sPath.c_str(), &vFiles, &sError)) << c.sPath;
        EXPECT_TRUE(vFiles.empty()) << c.sPath;
        EXPECT_NE(sError.find(c.sWhy), std::string::npos) << c.sPath << ": " << sError;
        EXPECT_EQ(sError.find('\n'), std::string::npos) << sError;
    }
}

} // namespace

// The walk goes 32 levels below the folder and no further; what lies deeper is not found, and the line says so.
TEST_F(PictureFolderTest, FindsPicturesThirtyTwoLevelsDownAndNoDeeper)
{
    std::string sPath;
    for (int i = 1; i <= 33; ++i) {
        sPath += (i > 1 ? "/" : "") + std::to_string(i);
        Folder(sPath);
    }
    File(sPath + "/too-deep.jpg");
    std::vector<std::string> vFiles;
    std::string sError;
    EXPECT_FALSE(PlatformFindJpegFiles(m_sRoot.c_str(), &vFiles, &sError));
    EXPECT_NE(sError.find("32 levels"), std::string::npos) << sError;
    File(sPath.substr(0, sPath.rfind('/')) + "/deep.jpg");
    ASSERT_TRUE(PlatformFindJpegFiles(m_sRoot.c_str(), &vFiles, &sError)) << sError;
    ASSERT_EQ(vFiles.size(), 1u);
    EXPECT_NE(vFiles[0].find("/32/deep.jpg"), std::string::npos) << vFiles[0];
}
