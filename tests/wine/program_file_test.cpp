// program_file_test.cpp — what zerod.scr holds for Windows besides its code: the manifest that Windows reads at
// start, and its own icons in every size that Explorer and the settings show. ZEROD_SCR names the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <windows.h>

namespace {
// Each test gets its own mapping of the file: SetUp opens it, Resource copies raw bytes out of it,
// IconSides decodes those bytes, and TearDown lets it go.
class ProgramFile : public testing::Test {
protected:
    void SetUp() override
    {
        const char* szFile = std::getenv("ZEROD_SCR");
        ASSERT_NE(szFile, nullptr) << "ZEROD_SCR must name zerod.scr";
        // Loaded as data, the saver's code does not run, yet the handle still serves FindResourceA
        // and LoadImageA.
        m_hModule = LoadLibraryExA(szFile, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_hModule, nullptr) << szFile;
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the handle can still be null.
        if (m_hModule != nullptr)
            FreeLibrary(m_hModule);
    }

    // A copy of the bytes of resource iId, or an empty string when it cannot be found or loaded.
    std::string Resource(int iId, LPCSTR szType) const
    {
        HRSRC hInfo = FindResourceA(m_hModule, MAKEINTRESOURCEA(iId), szType);
        if (hInfo == nullptr)
            return "";
        const char* p = static_cast<const char*>(LockResource(LoadResource(m_hModule, hInfo)));
        return p == nullptr ? "" : std::string(p, SizeofResource(m_hModule, hInfo));
    }

    // The sides (256 as 256) of the images in icon group iId.
    std::multiset<int> IconSides(int iId) const
    {
        std::string s = Resource(iId, MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
        // A multiset keeps repeats, so two images of the same side make a group differ from the
        // expected list.
        std::multiset<int> sides;
        if (s.size() < 6)
            return sides;
        // The count is a little-endian 16-bit value at offset 4; the casts keep bytes above 127
        // from turning negative.
        int iCount = static_cast<unsigned char>(s[4]) | static_cast<unsigned char>(s[5]) << 8;
        // Entries of 14 bytes follow the 6-byte header, so four images need 62 bytes; a truncated
        // entry is not read.
        for (int i = 0; i < iCount && 6 + 14 * (i + 1) <= static_cast<int>(s.size()); ++i) {
            // The width is one byte, which cannot hold 256, so 0 stands for it.
            int iSide = static_cast<unsigned char>(s[6 + 14 * i]);
            sides.insert(iSide == 0 ? 256 : iSide);
        }
        return sides;
    }

    HMODULE m_hModule = nullptr;
};

TEST_F(ProgramFile, ManifestAsksForTheRealPixelsTodaysControlsAndNoMoreRightsThanTheUsers)
{
    std::string sManifest = Resource(1, MAKEINTRESOURCEA(24)); // RT_MANIFEST, the process's own
    ASSERT_FALSE(sManifest.empty());
    EXPECT_NE(sManifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_NE(sManifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(sManifest.find("level=\"asInvoker\""), std::string::npos);
}

TEST_F(ProgramFile, ProgramIconsComeAtEverySideExplorerShows)
{
    for (int iId : {1000, 1001}) {
        EXPECT_EQ(IconSides(iId), (std::multiset<int>{16, 32, 48, 256})) << "icon " << iId;
        for (int iSide : {16, 32, 48, 256}) {
            // LoadImageA scales another image when the asked side is missing, so only the group
            // comparison above proves that each side is really stored.
            HICON hIcon = static_cast<HICON>(LoadImageA(m_hModule, MAKEINTRESOURCEA(iId), IMAGE_ICON, iSide, iSide, 0));
            ASSERT_NE(hIcon, nullptr) << "icon " << iId << " at " << iSide;
            ICONINFO ii = {};
            ASSERT_TRUE(GetIconInfo(hIcon, &ii));
            BITMAP bm = {};
            GetObjectA(ii.hbmColor, sizeof bm, &bm);
            EXPECT_EQ(bm.bmWidth, iSide) << "icon " << iId;
            EXPECT_EQ(bm.bmBitsPixel, 32) << "icon " << iId;
            // GetIconInfo hands out bitmap copies, which are deleted separately from the icon.
            DeleteObject(ii.hbmColor);
            DeleteObject(ii.hbmMask);
            DestroyIcon(hIcon);
        }
    }
}

TEST_F(ProgramFile, TheScenesIconsKeepTheOneSizeTheyAreDrawnAt)
{
    EXPECT_EQ(IconSides(1002), (std::multiset<int>{32}));
    EXPECT_EQ(IconSides(1003), (std::multiset<int>{40}));
}
} // namespace
