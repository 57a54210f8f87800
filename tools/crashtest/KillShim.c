/* Loaded with LD_PRELOAD into the game by the crash test: counts the calls that write, sync, link, rename
 * or remove the settings store's files ("settings.sqlite*") and kills the process with SIGKILL just
 * before call number PINFALL_KILL_AT. With PINFALL_KILL_REPORT set, a run that ends by itself writes its
 * count of such calls there, so the test knows the range to kill in. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long g_KillAt = -1;
static long g_Count = 0;

__attribute__((constructor)) static void StartCounting(void) {
    const char* at = getenv("PINFALL_KILL_AT");
    if (at) g_KillAt = atol(at);
}

__attribute__((destructor)) static void ReportCount(void) {
    const char* report = getenv("PINFALL_KILL_REPORT");
    FILE* file = report ? fopen(report, "w") : NULL;
    if (!file) return;
    fprintf(file, "%ld\n", g_Count);
    fclose(file);
}

static int IsStorePath(const char* path) {
    return path && strstr(path, "settings.sqlite") != NULL;
}

static int IsStoreFile(int descriptor) {
    char link[64];
    char target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0) return 0;
    target[length] = '\0';
    return IsStorePath(target);
}

static void Step(void) {
    if (++g_Count == g_KillAt) kill(getpid(), SIGKILL);
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* bytes, size_t count) {
    if (IsStoreFile(fd)) Step();
    return REAL(write)(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    if (IsStoreFile(fd)) Step();
    return REAL(pwrite)(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset) {
    if (IsStoreFile(fd)) Step();
    return REAL(pwrite64)(fd, bytes, count, offset);
}

int fsync(int fd) {
    if (IsStoreFile(fd)) Step();
    return REAL(fsync)(fd);
}

int fdatasync(int fd) {
    if (IsStoreFile(fd)) Step();
    return REAL(fdatasync)(fd);
}

int ftruncate(int fd, off_t length) {
    if (IsStoreFile(fd)) Step();
    return REAL(ftruncate)(fd, length);
}

int link(const char* from, const char* to) {
    if (IsStorePath(from)) Step();
    return REAL(link)(from, to);
}

int rename(const char* from, const char* to) {
    if (IsStorePath(from)) Step();
    return REAL(rename)(from, to);
}

int unlink(const char* path) {
    if (IsStorePath(path)) Step();
    return REAL(unlink)(path);
}

int remove(const char* path) {
    if (IsStorePath(path)) Step();
    return REAL(remove)(path);
}
