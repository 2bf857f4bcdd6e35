// mmsystem.h — the joystick and MCI declarations, as the system's multimedia header offers them; on Windows the
// system's own header takes this one's place.
#pragma once

#include "platform/include/WinMM.h"
