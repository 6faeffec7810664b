#pragma once
// Runs part of a test in a child process (a fork of the test program), so
// that the test can kill it at a chosen moment, or limit what it may write,
// and look afterwards at what it left on disk.

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// How the child ended: the code it exited with, or the signal that ended it.
struct ChildEnd {
    int code = -1;     // -1 when it did not exit by itself
    int signal = 0;    // 0 when it was not ended by a signal
};

// The child runs `body` and ends with _exit(body's result), so that nothing
// of the test program (its test cases, its clean-up at exit) runs after it.
// The body may call `killHere()`: the child tells the parent, which kills it
// with SIGKILL right there (the call never returns).
inline ChildEnd runInChild(const std::function<int(const std::function<void()>& killHere)>& body)
{
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::function<void()> killHere = [fd = fds[1]] {
            const char c = 'k';
            (void)!::write(fd, &c, 1);
            for (;;) ::pause();
        };
        int code = 99;
        try {
            code = body(killHere);
        } catch (...) {
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    char c = 0;
    ssize_t n;
    while ((n = ::read(fds[0], &c, 1)) < 0 && errno == EINTR) {}
    if (n == 1) ::kill(pid, SIGKILL);   // nothing read: the child ended by itself
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    ChildEnd end;
    if (WIFEXITED(status)) end.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

// In the child: no file may grow beyond `bytes`, as on a full disk. A write
// past it fails; with `killAtTheLimit` the write past it kills the child at
// once instead, in the middle of that write (SIGKILL, no core file).
inline void limitFileSize(rlim_t bytes, bool killAtTheLimit)
{
    if (killAtTheLimit) std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    else std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace testsupport
