// The application manager finds the game through one name; everything else in the module
// stays hidden, so no engine symbol can clash with the manager's or another module's.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The names of the symbols the module defines in its dynamic symbol table.
std::vector<std::string> definedDynamicSymbols(const std::string& module, int& status)
{
    std::vector<std::string> names;
    FILE* pipe = popen(("nm -D --defined-only '" + module + "'").c_str(), "r");
    if (!pipe)
    {
        status = -1;
        return names;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe))
    {
        // "<address> <type> <name>"
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
            names.push_back(name);
    }
    status = pclose(pipe);
    return names;
}
} // namespace

TEST(GameModule, ExportsCreateAppAlone)
{
    int status = 0;
    const std::vector<std::string> names = definedDynamicSymbols(GAME_MODULE, status);
    ASSERT_EQ(status, 0) << "nm could not read " << GAME_MODULE;
    EXPECT_EQ(names, std::vector<std::string>{"CreateApp"});
}
