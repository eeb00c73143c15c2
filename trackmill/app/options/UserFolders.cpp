#include "trackmill/app/options/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "trackmill/app/texts/PathSlash.h"

namespace {

// A base folder variable counts only when absolute; a relative one is to be ignored.
std::string BaseFolder(const char* variable, const std::string& otherwise) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') return AppendPathSlash(value);
    return HomeFolder() + otherwise;
}

// The value of one line "XDG_MUSIC_DIR=..." or nothing: a double-quoted path that starts with "$HOME" or "/", in
// which a backslash takes the next character as it is.
bool ReadMusicLine(const std::string& line, const std::string& home, std::string& folder) {
    static const std::string Key = "XDG_MUSIC_DIR";
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, Key.size(), Key) != 0) return false;
    at = line.find_first_not_of(" \t", at + Key.size());
    if (at == std::string::npos || line[at] != '=') return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"') return false;
    ++at;
    std::string path;
    if (line.compare(at, 5, "$HOME") == 0) {
        at += 5;
        if (at < line.size() && line[at] != '/' && line[at] != '"') return false;
        path = home.substr(0, home.size() - 1);  // without its slash: the value goes on with one
    } else if (at >= line.size() || line[at] != '/') {
        return false;
    }
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) ++at;
        path += line[at];
    }
    if (at >= line.size()) return false;
    folder = AppendPathSlash(path.empty() ? "/" : path);
    return true;
}

}  // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return AppendPathSlash(home);
    const passwd* account = ::getpwuid(::getuid());
    return AppendPathSlash(account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "/");
}

std::string UserConfigFolder() { return BaseFolder("XDG_CONFIG_HOME", ".config/"); }

std::string UserStateFolder() { return BaseFolder("XDG_STATE_HOME", ".local/state/"); }

std::string MusicFolderNamed(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string folder;
    for (std::string line; std::getline(lines, line);) ReadMusicLine(line, home, folder);
    return folder;
}

std::string UserMusicFolder() {
    std::ifstream file(UserConfigFolder() + "user-dirs.dirs");
    std::stringstream text;
    text << file.rdbuf();
    const std::string named = MusicFolderNamed(text.str(), HomeFolder());
    return named.empty() ? HomeFolder() + "Music/" : named;
}
