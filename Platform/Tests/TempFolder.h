#pragma once
// A fresh folder under /tmp for one test, removed with its contents afterwards.

#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <string>
#include <unistd.h>

class TempFolder
{
public:
    TempFolder()
    {
        char name[] = "/tmp/vandrelXXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~TempFolder()
    {
        if (!path.empty())
            nftw(path.c_str(), remove, 16, FTW_DEPTH | FTW_PHYS);
    }

    // The folder, ending with a separator.
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string folder() const { return path + "/"; }

    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static int remove(const char* file, const struct stat*, int, struct FTW*) { return ::remove(file); }

    std::string path;
};
