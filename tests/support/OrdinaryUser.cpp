#include "tests/support/OrdinaryUser.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The thread's own capability sets, through the system calls: no library is needed for two bits.
bool GetCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

constexpr unsigned Overrides = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;

}  // namespace

OrdinaryUser::OrdinaryUser() {
    __user_cap_data_struct data[2]{};
    if (!GetCapabilities(data)) return;
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    data[0].effective &= ~Overrides;
    changed_ = SetCapabilities(data);
}

OrdinaryUser::~OrdinaryUser() {
    if (!changed_) return;
    __user_cap_data_struct data[2]{};
    if (!GetCapabilities(data)) return;
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    SetCapabilities(data);
}

}  // namespace testsupport
