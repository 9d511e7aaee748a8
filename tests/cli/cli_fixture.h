#pragma once

#include "cli/cli.h"
#include "cli/pictures.h"
#include "model/system.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Parts of a text between separators; a trailing separator other than a line break gives an
// empty last part.
inline std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator && separator != '\n')
        parts.emplace_back();
    return parts;
}

// The values of a JSON array of numbers, as text.
inline std::vector<std::string> JsonArray(const std::string& json, const std::string& name)
{
    const size_t start = json.find("\"" + name + "\": [") + name.size() + 5;
    std::vector<std::string> values = Split(json.substr(start, json.find(']', start) - start), ',');
    for (std::string& value : values)
        value.erase(0, value.find_first_not_of(' '));
    return values;
}

// Runs zentrix-cli in the process, in a temporary directory of small fixture files.
class TCliFixture : public ::testing::Test {
protected:
    TCliFixture() { UseInProcessPictures(); }

    struct TResult {
        int status;
        std::string out;
        std::string err;
    };

    TResult Run(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        const int status = CliMain(args, out, err);
        return {status, out.str(), err.str()};
    }

    // The name's bytes as they are: a QString would turn those that are not UTF-8 into U+FFFD.
    std::string Path(const std::string& name) const
    {
        return dir.path().toStdString() + "/" + name;
    }

    std::string WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream(Path(name)) << text;
        return Path(name);
    }

    // A fresh record with the given poles and zeros placed as clicks, written as a file.
    std::string WriteSystem(const std::string& name, std::vector<TPoint> poles,
                            std::vector<TPoint> zeros = {})
    {
        TSystem sys;
        for (TPoint p : poles) {
            int x = p.x, y = p.y;
            sys.CreatePole(x, y);
        }
        for (TPoint z : zeros) {
            int x = z.x, y = z.y;
            sys.CreateZero(x, y);
        }
        sys.CalcGetOutput(1);
        std::ostringstream text;
        text << sys;
        return WriteText(name, text.str());
    }

    QTemporaryDir dir;
};
