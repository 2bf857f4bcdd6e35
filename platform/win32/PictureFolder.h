// PictureFolder.h — where zerod.scr looks for its Screenshots folder: the current folder, else its own.
#pragma once

// When the current folder holds no "Screenshots" folder and the folder of the running program does, makes that
// folder the current one, so that the relative picture paths find the pictures installed beside the program.
// Windows starts a saver in a folder of its own choosing (the system folder, say). TRUE when the current folder
// now holds "Screenshots".
bool UsePictureFolder();
