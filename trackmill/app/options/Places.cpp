#include "trackmill/app/options/Places.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/framework/forms/Application.h"
#include "trackmill/app/options/UserFolders.h"
#include "trackmill/app/texts/PathSlash.h"

namespace {

bool Writable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string ProgramsOwn(const std::string& baseFolder) { return baseFolder + "trackmill/"; }

}  // namespace

std::string ProgramFolder() {
    // The kernel's /proc/self/exe already names the real file; a program path set by tests may be a link.
    const std::filesystem::path program(framework::Application->ExeName());
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(program, error);
    return AppendPathSlash((error ? program : real).parent_path().string());
}

bool IsPortableProgramFolder(const std::string& programFolder) {
    return Writable(programFolder) &&
           (Exists(programFolder + PortableMarkerName) || Exists(programFolder + "options.ini"));
}

std::string SettingsFolder(const std::string& programFolder) {
    return IsPortableProgramFolder(programFolder) ? programFolder : ProgramsOwn(UserConfigFolder());
}

std::string WorkingFilesFolder(const std::string& programFolder) {
    return IsPortableProgramFolder(programFolder) ? programFolder : ProgramsOwn(UserStateFolder());
}

std::string WorkingFilesFolder() { return WorkingFilesFolder(ProgramFolder()); }

std::string OutputsFolder(const std::string& programFolder) {
    if (IsPortableProgramFolder(programFolder)) return programFolder;
    const std::string music = UserMusicFolder();
    std::error_code error;
    std::filesystem::create_directories(music, error);
    return std::filesystem::is_directory(music, error) ? music : HomeFolder();
}

std::string OutputsFolder() { return OutputsFolder(ProgramFolder()); }

void MakeFolderOf(const std::string& fileName) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), ignored);
}
