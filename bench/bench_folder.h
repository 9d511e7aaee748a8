#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of the benchmark's own under the temporary folder, made on first use and removed
// with all it holds when the program ends: benchmarks write nowhere else.
inline const std::string& BenchFolder()
{
    static const struct TFolder {
        std::string path = (std::filesystem::temp_directory_path() / "zentrix-bench-XXXXXX");
        TFolder()
        {
            if (!mkdtemp(path.data()))
                std::abort();
        }
        ~TFolder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}
