#pragma once
// A folder of this running program's own inside a place that other trackmill programs share, for working files no
// other one may touch: "recorder-" and the process id, held under a lock while the program runs. Starting looks
// for what programs that ended without cleaning up left there, and removes a folder once its lock is free and its
// process is gone; a folder whose lock is held (a program of another process-id namespace) stays. One object per
// place in a program.
#include <functional>
#include <mutex>
#include <string>

class InstanceFolder {
  public:
    // Is given each folder an ended program left (ending in "/"), under its lock, before the folder goes: what the
    // folder records of that program's work elsewhere can be cleaned up first.
    using LeftOverHandler = std::function<void(const std::string& folder)>;

    // Removes what ended programs left in the place. This program's own folder is made on first use.
    explicit InstanceFolder(std::string place, LeftOverHandler beforeRemoval = {});
    // Removes the folder with everything in it.
    ~InstanceFolder();
    InstanceFolder(const InstanceFolder&) = delete;
    InstanceFolder& operator=(const InstanceFolder&) = delete;

    // The folder, ending in "/", made and locked on first use. One that cannot be made shows as the error of the
    // first write there. Any thread.
    const std::string& Path();

    // Removes what programs that ended since the start left in the place.
    void RemoveLeftOvers();

  private:
    std::string place_;
    LeftOverHandler beforeRemoval_;
    std::mutex mutex_;
    std::string path_;
    int lock_ = -1;
};
