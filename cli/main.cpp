/*
 * Hands the command line to RunCommandLine and returns its status.
 */
#include "cli/process.h"

int main(int argc, char** argv)
{
    return RunCommandLine(argc, argv);
}
