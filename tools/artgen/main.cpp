// main.cpp — zerod-artgen SOURCE_DIR [CONTACT_DIR]: paints every picture of the saver into
// SOURCE_DIR/resources and SOURCE_DIR/Screenshots, writes the resource manifest, and leaves the two contact
// sheets in CONTACT_DIR (default: the current directory). zerod-artgen --picture FILE OUT.png paints one
// full-screen picture (named by its file, such as Island1.jpg) as a PNG, for a quick look.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/ContactSheets.h"
#include "tools/artgen/ImageWriters.h"
#include "tools/artgen/Inventory.h"
#include "tools/artgen/LandscapeRenderer.h"
#include "tools/artgen/Landscapes.h"

namespace {
const int kJpegQuality = 95;

// The word written here is the type field of a manifest line, so it has to match the types named
// in the manifest's header. Anything that is neither icon nor bitmap comes out as "cursor".
const char* TypeName(PictureType e)
{
    return e == PICTURE_ICON ? "icon" : (e == PICTURE_BITMAP ? "bitmap" : "cursor");
}

// Collects the lines in a map keyed by resource id before writing, so the manifest is in ascending
// id order whatever the order of the two lists. An id that occurs twice keeps one line, the later
// one, and a landscape replaces a small picture. Returns false if the file cannot be opened or
// closed.
bool WriteManifest(const std::string& sPath, const std::vector<InventoryItem>& vSmall,
                   const std::vector<LandscapeJob>& vLandscapes)
{
    // Binary mode keeps the line ends as a bare \n on every platform.
    FILE* pFile = std::fopen(sPath.c_str(), "wb");
    if (!pFile)
        return false;
    std::fprintf(pFile, "# manifest — the program's resources, one a line: id type file [hotx hoty].\n");
    std::fprintf(pFile, "# Types: bitmap (24-bit BMP), icon (RGBA PNG), cursor (RGBA PNG with its hot spot).\n");
    std::fprintf(pFile, "# Written by zerod-artgen together with the pictures; files are relative to this folder.\n");
    std::map<int, std::string> mLines;
    for (const InventoryItem& it : vSmall) {
        std::string s = std::to_string(it.iId) + " " + TypeName(it.eType) + " " + it.szFile;
        // Cursor lines alone carry the two extra fields, with the hot spot at the top left corner:
        // id 7 gives "7 cursor FILE 0 0".
        if (it.eType == PICTURE_CURSOR)
            s += " 0 0";
        mLines[it.iId] = s;
    }
    // Id 0 marks a landscape that is no resource; main writes it as a screenshot, and it gets no
    // line here.
    for (const LandscapeJob& j : vLandscapes)
        if (j.iId)
            mLines[j.iId] = std::to_string(j.iId) + " bitmap " + j.szFile;
    for (const auto& kv : mLines)
        std::fprintf(pFile, "%s\n", kv.second.c_str());
    // Closing flushes the buffered text, so a disk that fills up only at this point still counts
    // as a failure.
    return std::fclose(pFile) == 0;
}
} // namespace

// Finds the landscape by its exact file name and writes it as a PNG whatever extension that name
// has. The result is the exit code: 0 written, 1 not writable, 2 no such picture.
int PaintOne(const std::string& sFile, const std::string& sOut)
{
    for (const LandscapeJob& j : Landscapes())
        if (sFile == j.szFile)
            return WriteIconPng(sOut, LandscapeRenderer(j.recipe).Paint(800, 600)) ? 0 : 1;
    std::fprintf(stderr, "zerod-artgen: no picture %s\n", sFile.c_str());
    return 2;
}

int main(int argc, char** argv)
{
    // Tested before the argument count below, which would turn four arguments away with the usage
    // text.
    if (argc == 4 && std::string(argv[1]) == "--picture")
        return PaintOne(argv[2], argv[3]);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr,
                     "usage: zerod-artgen SOURCE_DIR [CONTACT_DIR]\n       zerod-artgen --picture FILE OUT.png\n");
        return 2;
    }
    auto tStart = std::chrono::steady_clock::now();
    std::string sSource = argv[1], sContact = argc > 2 ? argv[2] : ".";
    std::string sResources = sSource + "/resources/", sScreens = sSource + "/Screenshots/";
    bool bOk = true;
    // With an error code the calls below do not throw. A folder that could not be made shows up
    // later, when check reports the files that cannot be written into it.
    std::error_code ec;
    std::filesystem::create_directories(sResources, ec);
    std::filesystem::create_directories(sScreens, ec);
    std::filesystem::create_directories(sContact, ec);
    // Reports a failed write and remembers it in bOk without stopping, so one run names every file
    // that failed and still ends with exit code 1.
    auto check = [&](bool b, const std::string& sWhat) {
        if (!b)
            std::fprintf(stderr, "zerod-artgen: cannot write %s\n", sWhat.c_str());
        bOk = bOk && b;
    };

    std::vector<InventoryItem> vSmall = SmallPictures();
    std::map<int, Picture> mById;
    std::vector<SheetEntry> vSheet;
    for (const InventoryItem& it : vSmall) {
        Picture pic = it.fnPaint();
        std::string sPath = sResources + it.szFile;
        check(it.eType == PICTURE_BITMAP ? WriteBmp24(sPath, pic) : WriteIconPng(sPath, pic), sPath);
        vSheet.push_back({std::to_string(it.iId), pic, it.eType == PICTURE_BITMAP});
        // The sheet entry above took its own copy, so the picture can be moved from here; the
        // scene sheet later looks it up by id.
        mById[it.iId] = std::move(pic);
    }

    // These sizes are written as files only: they get no manifest line and no place on either
    // contact sheet.
    for (const ProgramIconSize& size : ProgramIconSizes()) {
        std::string sPath = sResources + size.sFile;
        check(WriteIconPng(sPath, size.fnPaint()), sPath);
    }

    std::vector<LandscapeJob> vLandscapes = Landscapes();
    int iScreenshot = 0;
    for (const LandscapeJob& j : vLandscapes) {
        auto tPicture = std::chrono::steady_clock::now();
        Picture pic = LandscapeRenderer(j.recipe).Paint(800, 600);
        // A resource becomes a BMP labelled with its id on the sheet; a screenshot becomes a JPEG
        // labelled by its position among the screenshots, from 0. The picture is moved into the
        // sheet last, after it has been written.
        if (j.iId) {
            std::string sPath = sResources + j.szFile;
            check(WriteBmp24(sPath, pic), sPath);
            vSheet.push_back({std::to_string(j.iId), std::move(pic), false});
        } else {
            std::string sPath = sScreens + j.szFile;
            check(WriteJpeg(sPath, pic, kJpegQuality), sPath);
            vSheet.push_back({std::to_string(iScreenshot++), std::move(pic), false});
        }
        std::printf("painted %s (%s), %.1f s\n", j.szFile, j.szTitle,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - tPicture).count());
    }
    check(WriteManifest(sResources + "manifest", vSmall, vLandscapes), sResources + "manifest");
    check(WritePictureSheet(sContact + "/contact_pictures.png", vSheet), "contact_pictures.png");
    check(WriteSceneSheet(sContact + "/contact_scene.png", mById), "contact_scene.png");
    double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    std::printf("zerod-artgen: %zu resources, %d screenshots, %.1f s\n", mById.size() + 5, iScreenshot, dSeconds);
    return bOk ? 0 : 1;
}
