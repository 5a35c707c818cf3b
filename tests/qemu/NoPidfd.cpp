// Loaded into the cross builds' test programs that start Project1 as a child process. Debian 12's
// qemu-user refuses clone(2) with CLONE_PIDFD, which Qt 6.4's QProcess uses wherever waitid(2)
// takes P_PIDFD; qemu hands that probe to the build machine's kernel, which does take it, and every
// start then fails. Here waitid refuses P_PIDFD as an older kernel would, so that Qt starts its
// children with a plain fork.
#include <sys/syscall.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>

namespace {
constexpr long kPidfdIdType = 3; // P_PIDFD, newer than Debian 12's headers for some architectures
using Syscall = long (*)(long, ...);

// Loaded by qemu's loader into the emulated program alone (QEMU_SET_ENV): the children it starts,
// the build machine's shell and qemu among them, are not to try loading it.
[[gnu::constructor]] void ForgetThePreload() {
    unsetenv("LD_PRELOAD");
}
} // namespace

// glibc's syscall(2), through which Qt makes its waitid probe; every other call goes on to it.
extern "C" long syscall(long number, ...) {
    long arguments[6];
    va_list list;
    va_start(list, number);
    for (long& argument : arguments)
        argument = va_arg(list, long);
    va_end(list);
    if (number == SYS_waitid && arguments[0] == kPidfdIdType) {
        errno = EINVAL;
        return -1;
    }
    static const auto next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                arguments[5]);
}
