/*
 * Makes a uniquely named folder, removes it on destruction, and reads and writes whole files.
 */
#include "TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vandrel-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()))
        path = pattern + "/";
    else
        std::fprintf(stderr, "TempFolder: cannot make a temporary folder from %s\n", pattern.c_str());
}

TempFolder::~TempFolder()
{
    if (path.empty())
        return;
    // With an error code, remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::read(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool TempFolder::write(const std::string& file, const std::string& bytes)
{
    const std::filesystem::path target(file);
    std::error_code failure;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), failure);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing first lets a failed write show in the result, as a failed open does.
    return bool(out.flush());
}
