#pragma once
// The user's own folders as the desktop names them: the base folders of the XDG base directory rules and the music
// folder of user-dirs.dirs. Folders end with "/".
#include <string>

// $HOME, or the account's home when it is unset.
std::string HomeFolder();
// $XDG_CONFIG_HOME when it is an absolute path, otherwise ~/.config/.
std::string UserConfigFolder();
// $XDG_STATE_HOME when it is an absolute path, otherwise ~/.local/state/.
std::string UserStateFolder();

// The folder XDG_MUSIC_DIR names in the text of a user-dirs.dirs file ("$HOME/Music" or an absolute path); empty
// when no line names one. The last line that names one counts, as when the shell reads the file.
std::string MusicFolderNamed(const std::string& userDirs, const std::string& home);
// The music folder of the user's user-dirs.dirs, otherwise ~/Music/. It may not exist.
std::string UserMusicFolder();
