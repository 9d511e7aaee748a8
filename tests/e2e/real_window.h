#pragma once

#include "xsession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The real program in its own X server and a fresh working directory, its main window found and
// focused. The destructor ends the program and the server before it removes the directory, so a
// failed assertion leaves nothing running and nothing behind.
class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(workDir.path.empty()) << "no working directory";
        ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
        x.Launch(ZENTRIX_BINARY, workDir.path.string());
        window = x.FindWindow("^Zentrix$");
        ASSERT_FALSE(window.empty()) << "the main window did not appear";
        x.Run("xdotool windowfocus --sync " + window);
    }

    // Names the file in the save dialog that is opening and waits until the file ends with
    // `last`: the file's text, or empty when no dialog came or the file never ended so.
    std::string SaveThroughDialog(const std::string& name, const std::string& last)
    {
        const std::string dialog = x.FindWindow("^File Save As$");
        if (dialog.empty())
            return std::string();
        x.Run("xdotool windowfocus --sync " + dialog + " type " + name);
        x.Run("xdotool key --clearmodifiers Return");
        const std::filesystem::path file = workDir.path / name;
        std::string text;
        Eventually([&] {
            std::ifstream in(file);
            std::ostringstream read;
            read << in.rdbuf();
            text = read.str();
            return text.find(last) != std::string::npos;
        });
        return text;
    }

    struct TWorkDir {
        TWorkDir()
        {
            std::string name = std::filesystem::temp_directory_path() / "zentrix-e2e-XXXXXX";
            if (mkdtemp(name.data()))
                path = name;
        }
        ~TWorkDir()
        {
            if (!path.empty())
                std::filesystem::remove_all(path);
        }
        std::filesystem::path path;
    };

    TWorkDir workDir;  // declared before the session, so removed after it has ended
    TXSession x;
    std::string window;
};
