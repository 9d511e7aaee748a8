#include "cli/pictures.h"

#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <limits.h>
#include <ostream>
#include <unistd.h>

namespace {

const TPictures* g_pictures = nullptr;

// zentrix-render in the folder of this program.
std::string PictureProgram()
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "zentrix-render";
    const std::string path(self, size_t(length));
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
    const std::string program = PictureProgram();
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    err << "zentrix-cli: cannot run " << program << ": " << std::strerror(errno) << "\n";
    return kExitBadFile;
}
