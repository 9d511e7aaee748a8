#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

// A fresh folder of a test's own under /tmp, named from prefix ("zentrix-files"); "" when it
// cannot be made.
inline std::string MakeTempFolder(const std::string& prefix)
{
    std::string name = "/tmp/" + prefix + "-XXXXXX";
    return mkdtemp(name.data()) ? name : std::string();
}

// Removes the folder with everything below it, folders that a test closed to everyone included.
inline void RemoveTempFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
        if (entry.is_directory(ignored))
            chmod(entry.path().c_str(), 0755);
    fs::remove_all(folder, ignored);
}
