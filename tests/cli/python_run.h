#pragma once

#include <cstdio>
#include <string>

// Debian's python3 on the given arguments (a script and what it reads): its exit status as
// pclose gives it, and its output and errors together.
struct TPythonRun {
    int status = -1;
    std::string output;
};

inline TPythonRun RunPython(const std::string& arguments)
{
    TPythonRun run;
    FILE* python = popen((std::string(ZENTRIX_PYTHON3) + " " + arguments + " 2>&1").c_str(), "r");
    if (!python)
        return run;
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, python))
        run.output.append(chunk, n);
    run.status = pclose(python);
    return run;
}
