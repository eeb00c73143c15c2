#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a terminal that went away) ask the program to end as its user
// would. While an object of this class lives, each of them runs onSignal on a thread of its own instead of ending
// the program where it stands: the handler only writes to a pipe, which that thread reads. The same signal a second
// time ends the program as the system would, should the orderly end be stuck. A signal that was ignored when the
// program started stays ignored.
#include <signal.h>

#include <functional>
#include <thread>

namespace framework {

class EndingSignals {
  public:
    explicit EndingSignals(std::function<void()> onSignal);
    // Gives the signals back their former meaning.
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

  private:
    void Relay();

    std::function<void()> onSignal_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    struct sigaction previous_[3] = {};
    std::thread relay_;
};

}  // namespace framework
