// zentrix-render: zentrix-cli with the commands that draw pictures, which zentrix-cli hands on.
#include "cli/cli.h"
#include "cli/pictures.h"

#include <iostream>

int main(int argc, char** argv)
{
    UseInProcessPictures();
    return CliMain(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
