#pragma once
// The report library's own instance of the common runtime object. Started
// with InitConst on first use, so its common workspace is the database
// engine's default workspace, in which every report database is opened.

#include <sorvik/libremote.h>

namespace quillon {

sorvik::LibRemote& rptLibRemote();

}  // namespace quillon
