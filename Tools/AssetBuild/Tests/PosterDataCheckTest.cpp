// The asset build refuses poster map data the game would leave out or could not show,
// naming the file, the map and the rule or what the title lacks.

#include "PosterDataCheck.h"
#include "AssetErrorMessage.h"
#include "TempFolder.h"

#include "Vandrel/Poster/PosterScene.h"

#include <gtest/gtest.h>

#include <string>

using AssetBuild::PosterDataCheck;
using AssetBuild::TitleInventory;

namespace
{

// Five spots, the fewest a map may have, each an x, a y and a picture name. The names p0 to p4
// must match the ones completeTitle makes up.
const std::string Spots = R"([[150, 190, "p0.png"], [225, 192, "p1.png"], [300, 188, "p2.png"], )"
                          R"([200, 92, "p3.png"], [290, 90, "p4.png"]])";

// A folder of this process's own, so that cases run side by side never read each other's file.
std::string dataFile(const std::string& maps)
{
    // One folder serves every call in the process, and each call overwrites the same file. A
    // returned path therefore has to be read before dataFile is called again, as the tests do by
    // calling it inside the check's arguments.
    static const TempFolder folder;
    const std::string path = folder / "poster_data.json";
    TempFolder::write(path, R"({"poster_data": [)" + maps + "]}");
    return path;
}

// A title holding everything the map "town" of `Spots` needs.
TitleInventory completeTitle()
{
    TitleInventory title;
    title.scenes.insert("town");
    // Only the folder and the picture names matter for listing pictures, so the spots are left at
    // 0, 0.
    Vandrel::PosterMap map;
    map.folder = "town";
    map.background = "map.png";
    for (int k = 0; k < 5; ++k)
        map.spots.push_back({0, 0, "p" + std::to_string(k) + ".png"});
    // The list comes from the game's own scene code, so the title also gets pictures that the map
    // data never mentions, such as "town/HUD.png".
    for (const std::string& picture : Vandrel::PosterScene::mapPictures(map))
        title.pictures.insert(picture);
    for (const auto& character : Vandrel::PosterScene::townCharacters())
        for (const char* animation : character.animations)
            if (animation)
                title.characters[character.name].insert(animation);
    return title;
}

// Built from Spots while the globals are initialised, so it has to stay below it in this file.
const std::string Town = R"({"folder": "town", "background": "map.png", "posters": )" + Spots + "}";

} // namespace

// Starts from a title that is accepted, then takes one thing away from a new copy each time, so
// each message can have only one cause.
TEST(PosterDataCheck, AcceptsACompleteMapAndNamesWhatAMapLacks)
{
    const std::string name = "data/poster_data.json";
    EXPECT_EQ(messageOf([&] { PosterDataCheck::check(dataFile(Town), name, completeTitle()); }), "(accepted)");

    TitleInventory noPicture = completeTitle();
    // The map data does not name this picture; the check has to know that the scene itself needs
    // it.
    noPicture.pictures.erase("town/HUD.png");
    EXPECT_EQ(messageOf([&] { PosterDataCheck::check(dataFile(Town), name, noPicture); }),
              name + ": map 0 (town): no picture \"town/HUD.png\"");

    TitleInventory noSpotPicture = completeTitle();
    noSpotPicture.pictures.erase("town/p3.png");
    EXPECT_EQ(messageOf([&] { PosterDataCheck::check(dataFile(Town), name, noSpotPicture); }),
              name + ": map 0 (town): no picture \"town/p3.png\"");

    TitleInventory noElephant = completeTitle();
    noElephant.characters.erase("elephant");
    EXPECT_EQ(messageOf([&] { PosterDataCheck::check(dataFile(Town), name, noElephant); }),
              name + ": map 0 (town): no character \"elephant\"");

    TitleInventory stillTelescope = completeTitle();
    // The character stays in the title and loses a single animation, which gives a different
    // message from a character that is missing altogether.
    stillTelescope.characters["telescope"].erase("toHighpoint");
    EXPECT_EQ(messageOf([&] { PosterDataCheck::check(dataFile(Town), name, stillTelescope); }),
              name + ": map 0 (town): the character \"telescope\" has no animation \"toHighpoint\"");
}

TEST(PosterDataCheck, RefusesAMapTheGameWouldLeaveOut)
{
    const std::string name = "data/poster_data.json";
    const std::string fourSpots = R"({"folder": "town", "background": "map.png", "posters": )"
                                  R"([[150, 190, "p0.png"], [225, 192, "p1.png"], [300, 188, "p2.png"], )"
                                  R"([200, 92, "p3.png"]]})";
    // A good map in front does not save the file. The bad one is reported as map 1, counted from
    // 0, and without its folder name.
    EXPECT_EQ(messageOf([&] { PosterDataCheck::check(dataFile(Town + ", " + fourSpots), name, completeTitle()); }),
              name + ": map 1: fewer than 5 spots in \"posters\"");
    // An empty string leaves "poster_data" as an empty list, which is refused although no single
    // map is at fault.
    EXPECT_EQ(messageOf([&] { PosterDataCheck::check(dataFile(""), name, completeTitle()); }),
              name + ": no playable map");
}
