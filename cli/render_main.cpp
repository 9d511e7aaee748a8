// zentrix-render: zentrix-cli with the commands that draw pictures, which zentrix-cli hands on.
#include "cli/pictures.h"
#include "cli/process.h"

int main(int argc, char** argv)
{
    UseInProcessPictures();
    return RunCommandLine(argc, argv);
}
