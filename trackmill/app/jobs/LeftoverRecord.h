#pragma once
// What this run of the program makes outside its own folders, written down before it can be left behind: the
// resampled copies it puts beside the user's sounds (named as a user might name a file, so that only the record
// tells them from the user's own) and the folders it stages outputs in (whose temporaries tell themselves apart by
// their names and free locks). The record lies in the run's own folder (InstanceFolder). When a run ends without
// cleaning up (killed, the machine switched off), the next program to start, or to begin a compression, removes
// what the record lists: each copy that is still the very file that was made, never a file the program did not
// make, and the stale temporaries of each folder.
#include <mutex>
#include <set>
#include <string>

class InstanceFolder;

class TLeftoverRecord {
  public:
    // Writes into the run's own folder of place, made at the first note; from now on every temporary's folder is
    // noted. One per program.
    explicit TLeftoverRecord(InstanceFolder& place);
    // Notes no more; the record goes with the folder.
    ~TLeftoverRecord();
    TLeftoverRecord(const TLeftoverRecord&) = delete;
    TLeftoverRecord& operator=(const TLeftoverRecord&) = delete;

    // The program's record while it has one; null otherwise.
    static TLeftoverRecord* Current();

    // The copy that is to be path lies complete under the name temporary, about to be renamed to path.
    void NoteCopy(const std::string& path, const std::string& temporary);
    // The copy at path has been removed by this run.
    void ForgetCopy(const std::string& path);
    // Outputs are staged in folder ("" for the current one). Any thread.
    void NoteStagingFolder(const std::string& folder);

    // Removes what the programs that ended since this one started left.
    void RemoveWhatEndedRunsLeft();

    // Removes what the record in folder, the own folder of a run that has ended, lists.
    static void RemoveListed(const std::string& folder);

  private:
    void Write(const std::string& line);

    InstanceFolder& place_;
    std::mutex mutex_;
    int file_ = -1;
    std::set<std::string> folders_;
};
