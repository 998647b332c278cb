// The application manager finds the game through one name; everything else in the module
// stays hidden, so no engine symbol can clash with the manager's or another module's.

#include "ProgramRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

TEST(GameModule, ExportsCreateAppAlone)
{
    TempFolder folder;
    const ProgramRun nm = ProgramRun::start({NM_TOOL, "-D", "--defined-only", GAME_MODULE}, folder.folder());
    ASSERT_EQ(nm.code, 0) << nm.err;

    // Lines of "<address> <type> <name>".
    std::vector<std::string> defined;
    std::istringstream lines(nm.out);
    std::string address, type, name;
    while (lines >> address >> type >> name)
        defined.push_back(name);
    EXPECT_EQ(defined, std::vector<std::string>{"CreateApp"});
}
