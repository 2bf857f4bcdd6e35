// ArgumentString.h — what WinMain is handed on Windows: the argument string cut from the process command line,
// and the show command that the process was started with.
#pragma once

// The command line without the program's own name (in double quotes or up to the first blank or tab) and without
// the blanks and tabs behind it; points into szCommandLine. A null command line gives an empty string.
const char* ArgumentString(const char* szCommandLine);

// The show command that the starter of the process asked for, or SW_SHOWDEFAULT where it asked for none.
int StartupShowCommand();
