// DataFolder.h — where the file layer looks for a relative name that the current folder lacks (DataFolder.cpp).
#pragma once

#include <string>

// The path under the data folder that PlatformUseDataFolder named, for the relative path sPath (written with
// '/') when the current folder has nothing of that name and the data folder has; empty otherwise (an absolute
// path, no data folder, the name found in the current folder or in neither).
std::string DataFolderFind(const std::string& sPath);
