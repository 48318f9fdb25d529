#pragma once
// The folders of the program, in place of the Windows shell folders.
//
// Machine side: FASTRION_MACHINE_ROOT (default: <install prefix>/share/fastrion/machine).
// User side: the XDG folders, or, when FASTRION_USER_ROOT is set, <root>/config, <root>/data, <root>/state
// (so the user config is <root>/config/Brakvik). XDG variables holding relative paths are ignored, as the
// XDG rules say. Every folder returned is absolute and clean, read from the environment on each call; none
// is created here.
#include <QString>

namespace platform::KnownFolders {

QString machineRoot();
QString commonFiles(); // <machine root>/common-files
QString commonData();  // <machine root>/common-data
QString userConfig();  // $XDG_CONFIG_HOME/Brakvik
QString roamingData(); // $XDG_DATA_HOME
QString localData();   // $XDG_STATE_HOME
QString tempFolder();  // $TMPDIR or /tmp

// The maker's folder under the common files folder ("Brakvik"), and its sub-folders as the design names
// them; "dll" and "DLL" are one folder.
QString makerFolder(); // <common files>/Brakvik
QString dllFolder();   // <common files>/Brakvik/dll
QString dataFolder();  // <common files>/Brakvik/Data

} // namespace platform::KnownFolders
