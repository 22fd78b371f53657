/* Loaded into headless Chromium by the browser test (LD_PRELOAD) so that its software GPU keeps to
 * the cores the test was given.
 *
 * Chromium's software renderer sizes its thread pool by the machine's core count and then pins
 * its threads to the first that many cores counted from 0, whatever the process's CPU affinity
 * allows: under `taskset -c 8-14` on a 15-core machine it starts 15 threads on cores 0-6, other
 * people's cores, and its figures say nothing about the cores the test was given. Here the core
 * count is the number of cores the process may use, and a thread's affinity stays the one it
 * inherited, as on a machine that has just those cores. Without a narrowed affinity nothing
 * changes. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <sys/sysinfo.h>
#include <unistd.h>

static int usableCores(void) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return get_nprocs_conf();
    return CPU_COUNT(&set);
}

long sysconf(int name) {
    static long (*next)(int);
    if (name == _SC_NPROCESSORS_ONLN || name == _SC_NPROCESSORS_CONF) return usableCores();
    if (!next) *(void**)(&next) = dlsym(RTLD_NEXT, "sysconf"); /* POSIX: a function pointer from dlsym */
    return next ? next(name) : -1;
}

int get_nprocs(void) { return usableCores(); }

int sched_setaffinity(pid_t pid, size_t size, const cpu_set_t* set) {
    (void)pid, (void)size, (void)set;
    return 0;
}

int pthread_setaffinity_np(pthread_t thread, size_t size, const cpu_set_t* set) {
    (void)thread, (void)size, (void)set;
    return 0;
}
