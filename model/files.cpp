#include "model/files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QSaveFile reports success after a short write (seen with a file size limit), so the
// temporary file is written and checked here step by step.
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

mode_t NewFileMode(const std::string& target)
{
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TFileRead ReadSystemFile(const std::string& path, TSystem& sys)
{
    std::ifstream in(path);
    if (!in)
        return TFileRead::CannotOpen;
    if (ReadSystem(in, sys).outcome == TReadReport::Refused)
        return TFileRead::Refused;
    return TFileRead::Read;
}

bool WriteSystemFile(const std::string& path, const TSystem& sys)
{
    std::ostringstream text;
    text << sys;

    // Replace the file a symbolic link points to, not the link.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::exists(path, error)
                                               ? std::filesystem::canonical(path, error)
                                               : std::filesystem::path(path);
    const std::string target = error ? path : resolved.string();

    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const bool written =
        ::fchmod(fd, NewFileMode(target)) == 0 && WriteAll(fd, text.str()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
