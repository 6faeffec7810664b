/*
 * Builds a busy machine from Linux scheduling calls: forked children spin until killed, the
 * calling thread is narrowed to the core it runs on, another process is confined to the remaining
 * cores, and each thread of this process gets a new nice value.
 */
#include "client/BusyCore.h"

#include <QDir>

#include <algorithm>
#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lesim {

BusyLoops::BusyLoops(int count)
{
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            // The child gets SIGKILL when its parent dies, so no spinner outlives a crashed test;
            // the endless loop means a child never runs the code after it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Being volatile keeps the compiler from removing the otherwise empty loop.
            volatile unsigned long spin = 0;
            for (;;) spin = spin + 1;
        }
        // A failed fork returns -1 and is skipped, so fewer than `count` children may spin.
        if (pid > 0) pids_.push_back(pid);
    }
}

BusyLoops::~BusyLoops()
{
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    // Waiting after every kill reaps the children so none is left a zombie.
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
}

int pinToThisCore()
{
    const int core = sched_getcpu();
    if (core < 0 || core >= CPU_SETSIZE) return -1;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(size_t(core), &one);
    return sched_setaffinity(0, sizeof one, &one) == 0 ? core : -1;
}

void placeApart(qint64 pid)
{
    cpu_set_t own, apart;
    CPU_ZERO(&own);
    CPU_ZERO(&apart);
    sched_getaffinity(0, sizeof own, &own);
    const long cores = std::min<long>(sysconf(_SC_NPROCESSORS_CONF), CPU_SETSIZE);
    for (long c = 0; c < cores; ++c)
        if (!CPU_ISSET(size_t(c), &own)) CPU_SET(size_t(c), &apart);
    // When this thread may use every configured core, `apart` would be empty; it is filled with
    // all cores instead, e.g. own {0,1,2,3} on four cores gives all four.
    if (CPU_COUNT(&apart) == 0)
        for (long c = 0; c < cores; ++c) CPU_SET(size_t(c), &apart);
    sched_setaffinity(pid_t(pid), sizeof apart, &apart);
}

bool reniceAll(int nice)
{
    bool ok = true;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ok = setpriority(PRIO_PROCESS, id_t(task.toInt()), nice) == 0 && ok;
    return ok;
}

} // namespace lesim
