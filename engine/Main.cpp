// Main.cpp — the program's main: hands the command line, without the program's name, to WinMain.
#include <cstddef>
#include <string>

#include "../platform/WinBase.h"
#include "../platform/WinUser.h"
#include "Entry.h"

int main(int argc, char** argv)
{
    // The arguments joined by single blanks, as the argument string of the screen-saver starter.
    std::string sArgs;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            sArgs += ' ';
        sArgs += argv[i];
    }
    return WinMain(GetModuleHandleA(NULL), NULL, sArgs.data(), SW_SHOWDEFAULT);
}
