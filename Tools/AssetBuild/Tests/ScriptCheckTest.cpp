// The asset build copies "data/" into the title and checks each cutscene script against
// what the title holds, stopping at the first problem with the script and the element.

#include "AssetErrorMessage.h"
#include "TempFolder.h"
#include "TitleBuilder.h"
#include "TitleInventory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{

// Everything the scripts below may refer to. Names such as "nis_moon", "bob", "wink" and
// "KVB_ZOZ_0002.ogg" are absent on purpose, so that asking for them is an error.
AssetBuild::TitleInventory smallTitle()
{
    AssetBuild::TitleInventory title;
    title.scenes = {"nis_castle"};
    title.pictures = {"nis/castle_bg.png"};
    // The animations are listed for each character, so a script's animation name is looked up
    // under the character that plays it.
    title.characters["zoz"] = {"idle", "blink", "talk", "wave"};
    title.sounds = {"KVB_ZOZ_0001.ogg", "pop.ogg"};
    return title;
}

// Wraps the elements in a "level" list, writes them to a real file and returns the outcome as
// text. The messages carry the "data/" name given to checkScript, not the temporary path.
std::string checkElements(const std::string& elements)
{
    TempFolder folder;
    const std::string path = folder / "NIS_1.1_zoz_intro.json";
    TempFolder::write(path, "{\"level\": [" + elements + "]}");
    return messageOf([&] { smallTitle().checkScript(path, "data/NIS_1.1_zoz_intro.json"); });
}

} // namespace

TEST(ScriptCheck, NamesTheScriptTheElementAndWhatIsMissing)
{
    // These two elements come first in every case, which is why the messages speak of element 2.
    // They also make "zoz" character 0, so ID 1 stands for a character nobody has added. The text
    // ends in a comma, so a case must supply at least one element.
    const std::string start = R"({"command": "addsceneInfo", "scene": "nis_castle"},
        {"command": "add_character", "step": 0, "character_name": "zoz"},)";
    // The first case uses each kind of name the title holds and is accepted; each of the others
    // breaks one rule. Where a list is given, every item counts: the second sound of
    // "playspeechList" is refused although the first exists. The last allowed step is 1000, and a
    // random range needs its minimum no higher than its maximum, which 3 and -3 do not meet.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"command": "play_sfx", "step": 1, "sfx_filename": "pop.ogg"},
            {"command": "playspeechList", "step": 1, "list": ["KVB_ZOZ_0001.ogg"]},
            {"command": "push_animation", "step": 1, "character_ID": 0, "animation_name": "wave",
             "idle_anim_name": "idle"},
            {"command": "addsprite", "step": 1, "filename": "nis/castle_bg.png"},
            {"command": "pop_gamestate", "step": 2})",
         "(accepted)"},
        {R"({"command": "jump", "step": 1})", "data/NIS_1.1_zoz_intro.json: element 2: unknown command \"jump\""},
        {R"({"command": "moveCharacter", "step": 1, "character_ID": 1})",
         "data/NIS_1.1_zoz_intro.json: element 2: character 1 is used before it is added"},
        {R"({"command": "playspeechList", "step": 1, "list": ["KVB_ZOZ_0001.ogg", "KVB_ZOZ_0002.ogg"]})",
         "data/NIS_1.1_zoz_intro.json: element 2: sound \"KVB_ZOZ_0002.ogg\" is not in the title"},
        {R"({"command": "addsprite", "step": 1, "filename": "nis/volcano_bg.png"})",
         "data/NIS_1.1_zoz_intro.json: element 2: picture \"nis/volcano_bg.png\" is not in the title"},
        {R"({"command": "setBlinkAnimation", "step": 1, "character_ID": 0, "animation_name": "wink"})",
         "data/NIS_1.1_zoz_intro.json: element 2: animation of \"zoz\": \"wink\" is not in the title"},
        {R"({"command": "add_character", "step": 1, "character_name": "bob"})",
         "data/NIS_1.1_zoz_intro.json: element 2: character \"bob\" is not in the title"},
        {R"({"command": "pop_gamestate", "step": 5000})",
         "data/NIS_1.1_zoz_intro.json: element 2: step 5000 is above the last step allowed, 1000"},
        {R"({"command": "check_val_then_jump_to_step", "step": 1, "valueToCheck": -1, "minRandVal": 3,
            "maxRandVal": -3})",
         "data/NIS_1.1_zoz_intro.json: element 2: random minimum 3 is above the maximum -3"},
        {R"({"command": "addsceneInfo", "scene": "nis_moon"})",
         "data/NIS_1.1_zoz_intro.json: element 2: scene \"nis_moon\" is not in the title"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkElements(start + c.first), c.second) << c.first;
}

TEST(ScriptCheck, TheBuildCopiesTheDataFolderAndChecksItsScripts)
{
    // Holds both the assets and the built title, so the build writes nothing outside this folder.
    TempFolder root;
    const fs::path assets = fs::path(root.folder()) / "assets";
    fs::create_directories(assets / "data");
    // The multiple-choice games and the coin popup need a level file for every level they play.
    for (const fs::directory_entry& entry : fs::directory_iterator(VANDREL_TEST_ASSETS_DIR "/data"))
        if (entry.path().filename().string().find("_MC_") != std::string::npos ||
            entry.path().filename().string().compare(0, 10, "CHANGE_IT_") == 0)
            fs::copy_file(entry.path(), assets / "data" / entry.path().filename());
    // Not a cutscene script, and it would fail as one: it has no "level" list. It must be copied
    // as it stands without being checked.
    TempFolder::write((assets / "data" / "notes.json").string(), "{\"anything\": [1, \"jump\"]}");
    // Uses only a delay and the closing command, which name no sound, picture or character, so
    // this nearly empty title is enough for it.
    TempFolder::write((assets / "data" / "NIS_1.1_zoz_intro.json").string(),
                      R"({"level": [{"command": "add_timedelay", "step": 0, "time_delay": 10},
                                    {"command": "pop_gamestate", "step": 1}]})");
    // Run twice on the same folders; the second run meets the title that the first one left
    // behind. The font is given under the file name the title uses, with DejaVu Sans as its
    // source.
    const auto build = [&]
    {
        AssetBuild::TitleBuilder(assets.string(), root / "title",
                                 {{"ZQRorer.ttf", VANDREL_TEST_FONT_DIR "/DejaVuSans.ttf"}}, "ZQRorer.ttf")
            .build();
    };
    EXPECT_EQ(messageOf(build), "(accepted)");
    // Compared as text, spaces included, so the file has to be copied and not parsed and written
    // again.
    EXPECT_EQ(TempFolder::read(root / "title/data/notes.json"), "{\"anything\": [1, \"jump\"]}");
    EXPECT_TRUE(fs::is_regular_file(root / "title/data/NIS_1.1_zoz_intro.json"));

    // Added only after the first build has succeeded, so the failure that follows comes from this
    // script. The assets have no sound manifest, so the title holds no "boom.ogg".
    TempFolder::write((assets / "data" / "NIS_3.5_rud_outro.json").string(),
                      R"({"level": [{"command": "play_sfx", "step": 0, "sfx_filename": "boom.ogg"}]})");
    EXPECT_EQ(messageOf(build), "data/NIS_3.5_rud_outro.json: element 0: sound \"boom.ogg\" is not in the title");
}
