// Preloaded into zentrix-cli to make file calls fail as a full disk, a failing device or a busy
// system makes them fail. Only calls on files under ZENTRIX_FAULT_DIR are touched:
//   ZENTRIX_FAULT_CALL  read, write, fsync, close or renameat
//   ZENTRIX_FAULT       an errno name (ENOSPC, EDQUOT, EIO, EINTR, ENOENT) or "short"
//                       (reads and writes of at most three bytes); EINTR fails every
//                       other call
//   ZENTRIX_FAULT_MOVE  before the first faulty call, the folder is renamed to this path
// Two faults touch no file under the folder:
//   ZENTRIX_FAULT_CALL=readlink  a readlink of /proc/self/exe fails, as where /proc is missing
//   ZENTRIX_FAULT_THREADS=N      threads beyond the first N fail to start, as under a process
//                                or memory limit
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

template <class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool IsCall(const char* call)
{
    const char* wanted = getenv("ZENTRIX_FAULT_CALL");
    return wanted && strcmp(wanted, call) == 0;
}

bool UnderFaultDir(const char* path)
{
    const char* dir = getenv("ZENTRIX_FAULT_DIR");
    const size_t length = dir ? strlen(dir) : 0;
    return length > 0 && strncmp(path, dir, length) == 0 && path[length] == '/';
}

// The path an open descriptor names, with name appended when given.
bool FdPath(int fd, const char* name, char (&path)[4096])
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    if (name)
        snprintf(path + length, sizeof path - size_t(length), "/%s", name);
    return true;
}

bool FdUnderFaultDir(int fd, const char* name = nullptr)
{
    char path[4096];
    return FdPath(fd, name, path) && UnderFaultDir(path);
}

void MoveFolderOnce()
{
    static bool moved = false;
    const char* to = getenv("ZENTRIX_FAULT_MOVE");
    if (to && !moved) {
        moved = true;
        rename(getenv("ZENTRIX_FAULT_DIR"), to);
    }
}

enum Fault { kPass, kShort, kFail };

// What happens to this call; for kFail, errno is set.
Fault FaultFor(const char* call, bool underFaultDir)
{
    if (!IsCall(call) || !underFaultDir)
        return kPass;
    MoveFolderOnce();
    const char* fault = getenv("ZENTRIX_FAULT");
    if (!fault)
        return kPass;
    if (strcmp(fault, "short") == 0)
        return kShort;
    static unsigned interrupted = 0;
    const struct {
        const char* name;
        int error;
    } errors[] = {
        {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EIO", EIO}, {"EINTR", EINTR}, {"ENOENT", ENOENT}};
    for (const auto& e : errors) {
        if (strcmp(fault, e.name) != 0)
            continue;
        if (e.error == EINTR && interrupted++ % 2 == 1)
            return kPass;
        errno = e.error;
        return kFail;
    }
    return kPass;
}

size_t Shortened(Fault fault, size_t count)
{
    return fault == kShort && count > 3 ? 3 : count;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count)
{
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const Fault fault = FaultFor("write", FdUnderFaultDir(fd));
    if (fault == kFail)
        return -1;
    return real(fd, buffer, Shortened(fault, count));
}

ssize_t read(int fd, void* buffer, size_t count)
{
    static const auto real = Next<ssize_t (*)(int, void*, size_t)>("read");
    const Fault fault = FaultFor("read", FdUnderFaultDir(fd));
    if (fault == kFail)
        return -1;
    return real(fd, buffer, Shortened(fault, count));
}

int fsync(int fd)
{
    static const auto real = Next<int (*)(int)>("fsync");
    return FaultFor("fsync", FdUnderFaultDir(fd)) == kFail ? -1 : real(fd);
}

// As on Linux, a close that reports an error has released the descriptor all the same.
int close(int fd)
{
    static const auto real = Next<int (*)(int)>("close");
    const Fault fault = FaultFor("close", FdUnderFaultDir(fd));
    const int error = errno;
    const int result = real(fd);
    if (fault != kFail)
        return result;
    errno = error;
    return -1;
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    static const auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    const bool under = from[0] == '/' ? UnderFaultDir(from) : FdUnderFaultDir(fromDir, from);
    return FaultFor("renameat", under) == kFail ? -1 : real(fromDir, from, toDir, to);
}

ssize_t readlink(const char* path, char* buffer, size_t size)
{
    static const auto real = Next<ssize_t (*)(const char*, char*, size_t)>("readlink");
    const bool self = strcmp(path, "/proc/self/exe") == 0;
    return FaultFor("readlink", self) == kFail ? -1 : real(path, buffer, size);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                   void* argument)
{
    static const auto real =
        Next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    static unsigned started = 0;
    const char* allowed = getenv("ZENTRIX_FAULT_THREADS");
    if (allowed &&
        __atomic_fetch_add(&started, 1, __ATOMIC_RELAXED) >= strtoul(allowed, nullptr, 10))
        return EAGAIN;
    return real(thread, attributes, start, argument);
}
}
