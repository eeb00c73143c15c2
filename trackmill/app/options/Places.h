#pragma once
// Where the program finds and keeps its files. A portable program folder keeps everything beside the program: the
// build folder, which the build marks with the file "portable", or a program folder that already holds an
// options.ini; either only while it can be written. Any other program folder is an installed one, and nothing is
// written there: settings go to $XDG_CONFIG_HOME/trackmill, the recorder's working files to
// $XDG_STATE_HOME/trackmill, and outputs the options place nowhere to the user's music folder. Folders end with "/".
#include <string>

// The file the build writes beside its programs.
inline constexpr char PortableMarkerName[] = "portable";

// The folder of the running program's own file (links resolved): its helper programs and rc.txt lie there.
std::string ProgramFolder();

bool IsPortableProgramFolder(const std::string& programFolder);

// options.ini's folder: the program's when portable, otherwise $XDG_CONFIG_HOME/trackmill.
std::string SettingsFolder(const std::string& programFolder);

// The recorder's working files' folder: the program's when portable, otherwise $XDG_STATE_HOME/trackmill.
std::string WorkingFilesFolder(const std::string& programFolder);
std::string WorkingFilesFolder();

// Where outputs go when the options name no folder, and where the folder and file choosers start: the program's
// folder when portable, otherwise the user's music folder, made when it is missing (the home folder when it
// cannot be made).
std::string OutputsFolder(const std::string& programFolder);
std::string OutputsFolder();

// Makes the folder a file lies in when it is missing. A folder that cannot be made shows as the error of the
// first write there.
void MakeFolderOf(const std::string& fileName);
