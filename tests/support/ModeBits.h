#pragma once
// Files and folders the program may not read or write, also when the tests
// run as root. Root passes the mode bits through two capabilities,
// CAP_DAC_OVERRIDE (any access) and CAP_DAC_READ_SEARCH (reading and
// searching): obeyModeBits(true) takes both from the calling thread's
// effective set, so that the mode bits bind root as any other user, and
// obeyModeBits(false) gives back what the thread is permitted. For a user
// who holds neither, both calls change nothing. False when the change was
// refused.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

inline bool obeyModeBits(bool obey)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (const unsigned cap : {unsigned(CAP_DAC_OVERRIDE), unsigned(CAP_DAC_READ_SEARCH)}) {
        const unsigned bit = 1u << (cap % 32);
        auto& effective = data[cap / 32].effective;
        effective = obey ? effective & ~bit : effective | (data[cap / 32].permitted & bit);
    }
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace testsupport
