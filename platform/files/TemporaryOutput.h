#pragma once
// A new file written beside its target under a name of its own and renamed over the target only when whole, so
// the target is at every moment either as it was or the complete new file. A target that is a symbolic link is
// written through: the file the link finally names is replaced, and the link stays. The temporary is held under a
// lock while in use; one left by a killed process is recognised by its name and its free lock, and removed by the
// next output in the same folder.
#include <string>

namespace files {

class TemporaryOutput {
  public:
    // Creates the empty temporary beside the file the target finally names (with the mode of an existing one,
    // else 0666 less the umask), first removing the stale temporaries in that folder. A target that is no regular
    // file (a folder, device, FIFO or socket) is refused and never opened (see FinalTarget). A target that is
    // itself the live temporary of another output (a child program writing where its parent stages) is written in
    // place: the other output renames it. Throws std::system_error with the error number when it cannot.
    explicit TemporaryOutput(const std::string& target);
    // Removes the temporary unless committed.
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput&) = delete;
    TemporaryOutput& operator=(const TemporaryOutput&) = delete;

    // Where to write; any writer may open it, a child program too.
    const std::string& path() const { return path_; }
    const std::string& target() const { return target_; }
    // The file that the commit replaces: the target, or the file its links finally name.
    const std::string& destination() const { return destination_; }

    // Brings the temporary to the disk and renames it over the destination in one step. False with errno set when it
    // fails; the temporary is then removed and the target stays as it was.
    bool commit();
    // As commit, but only while no file of the target's name stands there: false with errno EEXIST when one does.
    bool commitAsNew();

  private:
    bool finish(bool replace);

    std::string target_;
    std::string destination_;
    std::string path_;
    int fd_ = -1;
    int pendingSlot_ = -1;
    bool inPlace_ = false;
    bool committed_ = false;
};

// Whether name (without a folder) has the form of the temporaries' names.
bool IsTemporaryName(const std::string& name);

// Removes the temporaries in folder ("" for the current one) that no process holds any more: what outputs of a
// killed process left. Failures are not errors: what cannot be removed now is tried again next time.
void RemoveStaleTemporaries(const std::string& folder);

// Tells watcher the folder ("" for the current one) of each temporary before it is made, on the thread that makes
// it: a program notes there where a run of it that gets killed may leave temporaries, for its next start to sweep.
// Null: nobody is told.
void WatchTemporaryFolders(void (*watcher)(const std::string& folder));

}  // namespace files
