#pragma once

namespace testsupport {

// Within its scope the calling thread meets file permissions as an ordinary user does: a superuser's overrides of
// them are off for this thread (other threads and children keep theirs). Tests run as root can then meet a file
// they may not read or a folder they may not write. Nothing changes for a thread that had no override.
class OrdinaryUser {
  public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

  private:
    unsigned effective_[2] = {};
    bool changed_ = false;
};

}  // namespace testsupport
