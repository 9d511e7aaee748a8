#include "cli/pictures.h"

#include "cli/cli.h"
#include "model/names.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <ostream>
#include <sys/auxv.h>
#include <unistd.h>

namespace {

const TPictures* g_pictures = nullptr;

// zentrix-render in the folder of this program's file, symbolic links resolved: the one that
// came with it, never one of the working folder. Where /proc cannot tell the file, the path
// the program was started by does, resolved from the same working folder as the kernel did.
// "" when neither can, with why.
std::string PictureProgram(std::string& why)
{
    char self[PATH_MAX + 1];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
    std::string path;
    if (length > 0 && size_t(length) < sizeof self && self[0] == '/') {
        path.assign(self, size_t(length));
    } else {
        why = std::string("/proc/self/exe: ") + std::strerror(length < 0 ? errno : ENAMETOOLONG);
        const char* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
        char* real = started ? ::realpath(started, nullptr) : nullptr;
        if (!real)
            return "";
        path = real;
        std::free(real);
    }
    return path.substr(0, path.rfind('/') + 1) + "zentrix-render";
}

}  // namespace

void SetPictures(const TPictures* pictures)
{
    g_pictures = pictures;
}

const TPictures* Pictures()
{
    return g_pictures;
}

int RunPictureProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    out.flush();
    std::string why;
    const std::string program = PictureProgram(why);
    if (program.empty()) {
        err << "zentrix-cli: cannot find zentrix-render, which draws pictures: " << why << "\n";
        return kExitBadFile;
    }
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    err << "zentrix-cli: cannot run " << ShownName(program) << ": " << std::strerror(errno) << "\n";
    return kExitBadFile;
}
