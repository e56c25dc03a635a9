// Drive C as the module's fixed Windows paths see it.
//
// The module names its folder and files by fixed Windows paths ("C:\GrifonetAi\..."). On
// Windows these are used as they are. Elsewhere a folder of the local file system stands for
// drive C, the way a Windows emulator keeps a drive_c folder: the value of the environment
// variable GRIFONET_DRIVE_C (an absolute path), or by default
// ${XDG_DATA_HOME:-$HOME/.local/share}/grifonet/drive_c. The module, the substitute host and
// the stand-in companion program all map through here, so they agree on where the files are.
#ifndef COMMON_DRIVE_C_H
#define COMMON_DRIVE_C_H

#include <string>

// The local path of a Windows path on drive C, or "" when the path cannot be mapped.
// Windows: the path, unchanged.
// Elsewhere: "C:\dir\file" (drive letter in either case, '\' or '/' as separators) becomes
// DriveCFolder() + "/dir/file". Empty and "." components are dropped, and trailing blanks and
// dots of the last component are trimmed as Windows trims them. Refused (""): a null or empty
// path, another drive, a path without a drive ("\dir", "dir\file", UNC names), a drive-relative
// "C:dir", any ".." component or component made of dots only, and names with characters
// that Windows does not allow in a file name. Letter case of the components is kept.
std::string MapWindowsPath(const char* windowsPath);

// The local folder that stands for drive C, without a trailing slash; "" when
// GRIFONET_DRIVE_C is set to a relative path or no home folder is known.
// Windows: "C:\".
std::string DriveCFolder();

#endif
