#pragma once
// A folder of this running program's own inside a place that other trackmill programs share, for working files no
// other one may touch: "recorder-" and the process id, held under a lock while the program runs. Starting looks
// for what programs that ended without cleaning up left there, and removes a folder once its lock is free and its
// process is gone; a folder whose lock is held (a program of another process-id namespace) stays. One object per
// place in a program.
#include <string>

class InstanceFolder {
  public:
    // Removes what ended programs left in the place. This program's own folder is made on first use.
    explicit InstanceFolder(std::string place);
    // Removes the folder with everything in it.
    ~InstanceFolder();
    InstanceFolder(const InstanceFolder&) = delete;
    InstanceFolder& operator=(const InstanceFolder&) = delete;

    // The folder, ending in "/", made and locked on first use. One that cannot be made shows as the error of the
    // first write there.
    const std::string& Path();

  private:
    std::string place_;
    std::string path_;
    int lock_ = -1;
};
