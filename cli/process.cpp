#include "cli/process.h"

#include "cli/cli.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <streambuf>
#include <unistd.h>

namespace {

// /dev/null opened the other way round holds a closed descriptor's place: what the command
// prints then fails as a write to a closed descriptor, instead of landing in the next file it
// opens.
void HoldStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}

// Standard output, buffered. The first failed write is kept and nothing is written after it.
class TStandardOutput : public std::streambuf {
public:
    TStandardOutput() { setp(buffer_, buffer_ + sizeof buffer_); }

    // Writes what is left and closes the descriptor; the errno of the first failure, or 0.
    int Close()
    {
        Drain();
        if (::close(STDOUT_FILENO) != 0 && errno != EBADF && failure_ == 0)
            failure_ = errno;
        return failure_;
    }

protected:
    int overflow(int c) override
    {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain()
    {
        for (const char* next = pbase(); failure_ == 0 && next < pptr();) {
            const ssize_t written = ::write(STDOUT_FILENO, next, size_t(pptr() - next));
            if (written > 0)
                next += written;
            else if (written == 0 || errno != EINTR)
                failure_ = written == 0 ? EIO : errno;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return failure_ == 0;
    }

    char buffer_[1 << 16];
    int failure_ = 0;
};

}  // namespace

int RunCommandLine(int argc, char** argv)
{
    HoldStandardDescriptors();
    std::signal(SIGXFSZ, SIG_IGN);
    TStandardOutput output;
    std::ostream out(&output);
    const int status = CliMain(std::vector<std::string>(argv + 1, argv + argc), out, std::cerr);
    out.flush();
    const int failure = output.Close();
    if (failure == 0)
        return status;
    std::cerr << "zentrix-cli: standard output: " << std::strerror(failure) << "\n";
    return status == kExitOk ? kExitBadFile : status;
}
