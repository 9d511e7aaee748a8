#include "model/files.h"

#include "model/names.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <sstream>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr long kProcFilesystem = 0x9fa0;  // statfs type of /proc
constexpr int kMaxLinks = 40;             // as many as the kernel follows in one path

template <class Call>
auto Retried(Call call)
{
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

std::string Reason(int error)
{
    return std::strerror(error);
}

TFileWrite Written()
{
    return {true, ""};
}

TFileWrite Failed(int error = errno)
{
    return {false, Reason(error)};
}

class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Linux has released the descriptor even when close reports EINTR, and the data was
    // already synced where it matters, so only other errors count.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

// std::filebuf throws when a read fails (a directory, /proc/self/mem); this buffer keeps the
// error and ends the text instead.
class TReadBuffer : public std::streambuf {
public:
    explicit TReadBuffer(int fd) : fd_(fd) {}
    int Error() const { return error_; }

protected:
    int_type underflow() override
    {
        if (error_ != 0)
            return traits_type::eof();
        const ssize_t got = Retried([&] { return ::read(fd_, buffer_, sizeof buffer_); });
        if (got <= 0) {
            if (got < 0)
                error_ = errno;
            return traits_type::eof();
        }
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    int fd_;
    int error_ = 0;
    char buffer_[4096];
};

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

bool OnProcFilesystem(const std::string& path)
{
    struct statfs filesystem {};
    return ::statfs(path.c_str(), &filesystem) == 0 && filesystem.f_type == kProcFilesystem;
}

// Where a write to a path lands once its symbolic links are followed.
struct TTarget {
    std::string path;  // the file to write, or to create
    bool openFile;     // a link in /proc: an open file (a pipe, a terminal), reached only by name
    int error;         // non-zero: the links cannot be followed
};

TTarget FollowLinks(std::string path)
{
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return {path, false, errno == ENOENT ? 0 : errno};
        if (!S_ISLNK(status.st_mode))
            return {path, false, 0};
        if (OnProcFilesystem(FolderOf(path)))
            return {path, true, 0};
        if (links == kMaxLinks)
            return {path, false, ELOOP};
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length < 0)
            return {path, false, errno};
        if (size_t(length) == sizeof link)
            return {path, false, ENAMETOOLONG};
        const std::string next(link, size_t(length));
        path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
    }
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = Retried([&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (written < 0)
            return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

bool Sync(int fd)
{
    return Retried([&] { return ::fsync(fd); }) == 0;
}

// Opened without waiting, a stream is then read and written as usual, waiting for its partner.
bool Blocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// FIFOs and devices take the bytes as they come; appending also suits a file that the shell
// opened for this process's standard output. A FIFO that no program reads fails at once.
TFileWrite WriteStream(int folder, const std::string& name, std::string_view bytes)
{
    TDescriptor file(Retried([&] {
        return ::openat(folder, name.c_str(),
                        O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    }));
    if (!file.Valid()) {
        struct stat status {};
        if (errno == ENXIO && ::fstatat(folder, name.c_str(), &status, 0) == 0 &&
            S_ISFIFO(status.st_mode))
            return {false, "no program reads FIFO"};
        return Failed();
    }
    if (!Blocking(file.Get()) || !WriteAll(file.Get(), bytes) || !file.Close())
        return Failed();
    return Written();
}

bool WriteFromStart(int fd, std::string_view bytes)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes);
}

// The first size bytes of the file; false when they cannot be read (a write-only file).
bool ReadPrefix(int fd, std::string& prefix, size_t size)
{
    prefix.resize(size);
    for (size_t at = 0; at < size;) {
        const ssize_t got =
            Retried([&] { return ::pread(fd, prefix.data() + at, size - at, off_t(at)); });
        if (got <= 0)
            return false;
        at += size_t(got);
    }
    return true;
}

int OpenInPlace(int folder, const std::string& name)
{
    // Read access lets the overwritten part be put back; a write-only file goes without.
    constexpr int kFlags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    const int fd = Retried([&] { return ::openat(folder, name.c_str(), O_RDWR | kFlags); });
    if (fd >= 0 || errno != EACCES)
        return fd;
    return Retried([&] { return ::openat(folder, name.c_str(), O_WRONLY | kFlags); });
}

// The blocks are taken before a byte changes, so that a full disk fails with the old file as
// it was; another failure midway puts the overwritten part back.
TFileWrite WriteInPlace(int folder, const std::string& name, std::string_view bytes)
{
    TDescriptor file(OpenInPlace(folder, name));
    struct stat old {};
    if (!file.Valid() || ::fstat(file.Get(), &old) != 0)
        return Failed();
    if (!S_ISREG(old.st_mode))
        return WriteStream(folder, name, bytes);
    const off_t size = off_t(bytes.size());
    if (size > 0 &&
        Retried([&] { return ::fallocate(file.Get(), FALLOC_FL_KEEP_SIZE, 0, size); }) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return Failed();
    std::string overwritten;
    const bool kept = ReadPrefix(file.Get(), overwritten, size_t(std::min(size, old.st_size)));
    if (!WriteFromStart(file.Get(), bytes) ||
        Retried([&] { return ::ftruncate(file.Get(), size); }) != 0 || !Sync(file.Get())) {
        const int error = errno;
        if (kept && WriteFromStart(file.Get(), overwritten) &&
            Retried([&] { return ::ftruncate(file.Get(), old.st_size); }) == 0)
            Sync(file.Get());
        return Failed(error);
    }
    if (!file.Close())
        return Failed();
    return Written();
}

// A short name of its own, so that it fits beside a target whose name takes all 255 bytes.
int CreateTemporary(int folder, std::string& name)
{
    static std::atomic<unsigned> serial{0};
    const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
    int fd = -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char text[40];
        std::snprintf(text, sizeof text, ".zentrix-%x-%x", unsigned(::getpid()),
                      unsigned(clock) + serial++);
        name = text;
        fd = Retried([&] {
            return ::openat(folder, text, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        });
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    return fd;
}

// A user who may write a file but not replace it (a folder closed to them, another user's
// file in a sticky folder) still gets it written.
bool MayWriteInPlace(bool exists, int error)
{
    return exists && (error == EACCES || error == EPERM);
}

// The old file's owner and group, which root may give and a user may give as far as a group
// of theirs goes, come before its mode: a change of owner clears the set-id bits.
bool TakeOwnerAndMode(int fd, const struct stat& old)
{
    struct stat own {};
    if (::fstat(fd, &own) != 0)
        return false;
    if ((own.st_uid != old.st_uid || own.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

std::string NotRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return Reason(EISDIR);
    if (S_ISFIFO(mode))
        return "Is a FIFO, not a regular file";
    if (S_ISSOCK(mode))
        return "Is a socket, not a regular file";
    return "Is a device, not a regular file";
}

}  // namespace

TFileOpen ReadFileText(const std::string& path, const std::function<void(std::istream&)>& read)
{
    // A FIFO or device is refused before it is opened, so that nothing waits for a partner;
    // a stream that this process holds already (/dev/stdin) is what its name asks for.
    const bool held = FollowLinks(path).openFile;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {false, Reason(errno)};
    if (!S_ISREG(status.st_mode) && !held)
        return {false, NotRegular(status.st_mode)};
    const TDescriptor file(Retried(
        [&] { return ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK); }));
    if (!file.Valid() || ::fstat(file.Get(), &status) != 0 || !Blocking(file.Get()))
        return {false, Reason(errno)};
    if (!S_ISREG(status.st_mode) && !held)
        return {false, NotRegular(status.st_mode)};
    TReadBuffer buffer(file.Get());
    std::istream in(&buffer);
    read(in);
    if (buffer.Error() != 0)
        return {false, Reason(buffer.Error())};
    return {true, ""};
}

TFileRead ReadSystemFile(const std::string& path, TSystem& sys)
{
    TSystem read = sys;
    TReadReport report{TReadReport::Short, 0};
    const TFileOpen file =
        ReadFileText(path, [&](std::istream& in) { report = ReadSystem(in, read); });
    if (!file.readable)
        return {false, file.reason, report};
    sys = read;
    return {true, "", report};
}

std::optional<std::string> WholeSystemProblem(const std::string& path, const TFileRead& file)
{
    const std::string name = ShownName(path);
    if (!file.readable)
        return name + ": " + file.reason;
    const TReadReport& report = file.text;
    if (report.outcome != TReadReport::Complete)
        return name + ": value " + std::to_string(report.failedValue + 1) + " (" +
               ValueName(report.failedValue) + ") " +
               (report.outcome == TReadReport::Refused ? "is out of range"
                                                       : "is missing or not a number");
    return std::nullopt;
}

std::optional<std::string> ReadWholeSystem(const std::string& path, TSystem& sys)
{
    TSystem read = sys;
    const TFileRead file = ReadSystemFile(path, read);
    if (std::optional<std::string> problem = WholeSystemProblem(path, file))
        return problem;
    sys = read;
    return std::nullopt;
}

TFileWrite WriteFileSafely(const std::string& path, std::string_view bytes)
{
    const TTarget target = FollowLinks(path);
    if (target.error != 0)
        return Failed(target.error);
    if (target.openFile)
        return WriteStream(AT_FDCWD, path, bytes);
    const std::string name = NameOf(target.path);
    if (name.empty())
        return Failed(EISDIR);

    // Every step works in the folder as opened, even if it is renamed meanwhile.
    const TDescriptor folder(
        ::open(FolderOf(target.path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return Failed();
    struct stat existing {};
    const bool exists = ::fstatat(folder.Get(), name.c_str(), &existing, 0) == 0;
    if (!exists && errno != ENOENT)
        return Failed();
    if (exists && !S_ISREG(existing.st_mode))
        return WriteStream(folder.Get(), name, bytes);
    if (exists && ::faccessat(folder.Get(), name.c_str(), W_OK, AT_EACCESS) != 0)
        return Failed();
    // A new file in its place would split the links.
    if (exists && existing.st_nlink > 1)
        return WriteInPlace(folder.Get(), name, bytes);

    std::string temporary;
    TDescriptor file(CreateTemporary(folder.Get(), temporary));
    if (!file.Valid()) {
        if (MayWriteInPlace(exists, errno))
            return WriteInPlace(folder.Get(), name, bytes);
        return Failed();
    }
    const bool complete = (!exists || TakeOwnerAndMode(file.Get(), existing)) &&
                          WriteAll(file.Get(), bytes) && Sync(file.Get()) && file.Close();
    if (!complete) {
        const int error = errno;
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        if (MayWriteInPlace(exists, error))
            return WriteInPlace(folder.Get(), name, bytes);
        return Failed(error);
    }
    if (::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        if (MayWriteInPlace(exists, error))
            return WriteInPlace(folder.Get(), name, bytes);
        return Failed(error);
    }
    return Written();
}

TFileWrite WriteSystemFile(const std::string& path, const TSystem& sys)
{
    std::ostringstream text;
    text << sys;
    return WriteFileSafely(path, text.str());
}
