// windows.h — the window, drawing, file and resource declarations that the program's code includes, as the
// system's header of that name offers them; on Windows the system's own header takes this one's place.
#pragma once

#include "platform/include/WinBase.h"
#include "platform/include/WinGdi.h"
#include "platform/include/WinTypes.h"
#include "platform/include/WinUser.h"
