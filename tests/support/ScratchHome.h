#pragma once
#include <filesystem>
#include <string>

#include "tests/support/ScopedVariable.h"
#include "tests/support/ScratchFolder.h"

namespace testsupport {

// A home folder of a test's own until the end of scope: HOME names a scratch folder and the XDG base folder
// variables are unset, so the user's folders are the defaults under it (~/.config, ~/.local/state, ~/Music).
class ScratchHome {
  public:
    ScratchHome();

    const std::filesystem::path& path() const { return folder_.path(); }
    // (path() / name) as text.
    std::string file(const std::string& name) const { return folder_.file(name); }

  private:
    ScratchFolder folder_{"trackmill-home"};
    ScopedVariable home_;
    ScopedVariable config_{"XDG_CONFIG_HOME", std::nullopt};
    ScopedVariable state_{"XDG_STATE_HOME", std::nullopt};
    ScopedVariable cache_{"XDG_CACHE_HOME", std::nullopt};
};

}  // namespace testsupport
