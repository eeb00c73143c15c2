#pragma once

#include <sys/types.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

// What /proc says about processes and our descriptors.
namespace testsupport {

// Another process may end at any moment, between the opening of its /proc entry and the read too: every read
// here tolerates that and answers as if the process were gone.

// The whole text of /proc/<pid>/<name>, or nothing when the process is gone or the entry cannot be read.
std::optional<std::string> processFile(pid_t pid, const std::string& name);
// The rest of an opened /proc entry, or nothing when its process has gone meanwhile.
std::optional<std::string> readRest(int fd);

// Processes other than ours, not yet ended, whose command line holds the text (a folder their files are in).
std::vector<pid_t> processesNaming(const std::string& text);

// The state letter of a process ('R', 'S', 'Z'...), or 0 when it no longer exists.
char processState(pid_t pid);

// Our children that have ended but were never reaped.
std::vector<pid_t> zombieChildren();
// Our children, running or ended but not yet reaped.
std::vector<pid_t> ourChildren();

int openDescriptorCount();
int highestOpenDescriptor();

// The descriptor count once it has come down to expected, or after a second when it does not: a child that
// has just been reaped may still have its exit notice open for a moment.
int settledDescriptorCount(int expected);

// Waits up to five seconds for the process to be gone or, when it is not our child, to be a zombie of
// someone else: either way it no longer runs. True when that happened.
bool waitUntilGone(pid_t pid, bool allowForeignZombie = false);

// The threads of a process.
std::set<pid_t> threadIds(pid_t pid);
// How often the threads of a process have been switched out, voluntarily or not: a thread that sleeps without
// waking adds nothing. Only the threads named count when any are named.
long contextSwitches(pid_t pid, const std::set<pid_t>& threads = {});

}  // namespace testsupport
