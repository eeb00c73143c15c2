#pragma once
// The temporaries of outputs in progress, noted where a signal handler can find them: a console program ended by
// a signal removes them on its way out instead of leaving them for the next output in their folder.
#include <signal.h>

#include <string>

namespace files {

// Notes path; returns its slot, or -1 when none is free (the temporary is then left to the stale sweep).
int NotePendingTemporary(const std::string& path);
void ForgetPendingTemporary(int slot);

// Holds the ending signals back in this thread while a temporary is made and noted, so that none is made unnoted.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t before_;
};

// From now on SIGTERM, SIGINT and SIGHUP remove the noted temporaries and then end the process as their default
// action would. For single-threaded programs: the handler reads the notes without a lock.
void RemoveTemporariesOnEndingSignals();

}  // namespace files
