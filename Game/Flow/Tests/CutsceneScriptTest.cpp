// Every cutscene script of the built title plays headless from its start to its end,
// without input, on the screen the story shows it in: ten frames a second, the script's
// own times and sounds still holding; and the kid's mouth moves only while the kid speaks.

#include "ProductBench.h"

#include "Vandrel/Flow/NISTestGameState.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Vandrel;
namespace fs = std::filesystem;

namespace
{

// The screen under the story, as the main menu is.
class Below : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(Below)
};
const Rtti Below::RuntimeType("Vandrel.Below", &VozidevUdevGameState::RuntimeType);

} // namespace

namespace
{

std::vector<std::string> titleScripts()
{
    std::vector<std::string> scripts;
    for (const fs::directory_entry& entry : fs::directory_iterator(ProductBench::builtTitle() + "data"))
        if (entry.path().filename().string().rfind("NIS_", 0) == 0)
            scripts.push_back(entry.path().filename().string());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

class EveryScript : public testing::TestWithParam<std::string>
{
};

} // namespace

TEST(Cutscenes, TheTitleHasAScriptForEachSubchapterKidAndDirection) { EXPECT_EQ(titleScripts().size(), 90u); }

TEST_P(EveryScript, PlaysToItsEnd)
{
    const std::string script = GetParam();
    ProductBench::Options options;
    options.frameMs = 100;
    ProductBench bench(options);
    ASSERT_TRUE(bench.push(new Below()));
    const bool intro = script.find("_intro") != std::string::npos;
    const int kid = script.find("_zoz_") != std::string::npos ? 0 : script.find("_zad_") != std::string::npos ? 1 : 2;
    bench.player()->playingChapter = script[4] - '1';
    bench.player()->playingSubchapter = script[6] - '1';
    bench.player()->playStage = intro ? std::vector<int>{4, 15, 26}[kid] : std::vector<int>{14, 25, 35}[kid];
    bench.player()->singleStage = true;
    ASSERT_TRUE(bench.push(new NISTestGameState("data/" + script)));
    // The change-making game a script pushes is left at once.
    const auto ended = [&]
    {
        if (bench.topName() == "Vandrel.MathTestState" && bench.top()->hasBegun())
            bench.top()->popGameState();
        return bench.topName() == "Vandrel.Below";
    };
    EXPECT_TRUE(bench.waitUntil(ended, script + " to end", 600));
    EXPECT_FALSE(bench.player()->singleStage);
}

// Read in step order, the lip flap is on exactly while a kid's own lines play: the
// narrator's lines are heard with the kid's mouth shut.
TEST_P(EveryScript, TheKidsMouthMovesOnlyWhileTheKidSpeaks)
{
    std::ifstream file(ProductBench::builtTitle() + "data/" + GetParam());
    Json::Value script;
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), file, &script, nullptr));
    bool flapping = false;
    int lines = 0;
    for (const Json::Value& command : script["level"])
    {
        const std::string kind = command["command"].asString();
        if (kind == "playLipFlapAnimation")
            flapping = command["play"].asBool();
        if (kind != "playspeechList")
            continue;
        for (const Json::Value& line : command["list"])
        {
            const bool narrator = line.asString().rfind("NIS_BN_", 0) == 0;
            EXPECT_EQ(flapping, !narrator) << line.asString() << " at step " << command["step"].asInt();
            ++lines;
        }
    }
    EXPECT_GE(lines, 3);
}

INSTANTIATE_TEST_SUITE_P(Cutscenes, EveryScript, testing::ValuesIn(titleScripts()),
                         [](const testing::TestParamInfo<std::string>& info)
                         {
                             std::string name = info.param.substr(0, info.param.size() - 5);
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });
