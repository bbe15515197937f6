#pragma once
// The installation's settings file (KalvoDunet.ini in the program folder)
// holds the data files' passwords: the program makes it, and keeps it,
// readable and writable by its owner only.

#include <string>

namespace kd::data {

// <programFolder>/KalvoDunet.ini
std::string installationSettingsFile(const std::string& programFolder);

// Makes the file when it is missing, owner-only from its first byte, and
// takes group and other permissions off one that exists. Qt rewrites a
// settings file through a copy that keeps the permissions it finds, so a
// file made here stays owner-only when written later. False when neither
// could be done (a folder or file the user may not change).
bool keepSettingsFilePrivate(const std::string& path);

}  // namespace kd::data
