#include "AtlasPacker.h"
#include "Canvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AssetBuild;

TEST(AtlasPackerTest, TurnsATallSpriteWhenThatLeavesMoreRoomBelow)
{
    AtlasPacker packer(512, 1);
    AtlasPacker::Placement wide, tall, square;
    ASSERT_TRUE(packer.insert(100, 40, wide));
    EXPECT_FALSE(wide.turned);
    EXPECT_EQ(0, wide.x);
    EXPECT_EQ(0, wide.y);
    ASSERT_TRUE(packer.insert(40, 100, tall));
    EXPECT_TRUE(tall.turned);
    EXPECT_EQ(101, tall.x); // after the first sprite and its one-pixel gap
    EXPECT_EQ(0, tall.y);
    ASSERT_TRUE(packer.insert(30, 30, square));
    EXPECT_FALSE(square.turned);
}

TEST(AtlasPackerTest, PlacementsNeverOverlapAndStayInside)
{
    // A deterministic spread of sizes, packed until the atlas refuses one.
    AtlasPacker packer(512, 1);
    struct Placed
    {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    unsigned seed = 12345;
    int refused = 0;
    for (int i = 0; i < 400 && refused < 20; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const int w = 1 + static_cast<int>((seed >> 8) % 120);
        const int h = 1 + static_cast<int>((seed >> 20) % 120);
        AtlasPacker::Placement p;
        if (!packer.insert(w, h, p))
        {
            ++refused;
            continue;
        }
        const Placed r{p.x, p.y, p.turned ? h : w, p.turned ? w : h};
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.w, 512);
        ASSERT_LE(r.y + r.h, 512);
        for (const Placed& o : placed)
        {
            // With the gap, rectangles are at least one pixel apart.
            const bool apart =
                r.x >= o.x + o.w + 1 || o.x >= r.x + r.w + 1 || r.y >= o.y + o.h + 1 || o.y >= r.y + r.h + 1;
            ASSERT_TRUE(apart) << i;
        }
        placed.push_back(r);
    }
    EXPECT_GT(placed.size(), 20u);
    EXPECT_GT(refused, 0);
}

TEST(AtlasPackerTest, AFullSizeSpriteFillsTheAtlas)
{
    AtlasPacker packer(512, 1);
    AtlasPacker::Placement p;
    ASSERT_TRUE(packer.insert(512, 512, p));
    EXPECT_FALSE(packer.insert(1, 1, p));
    AtlasPacker other(512, 1);
    EXPECT_FALSE(other.insert(513, 1, p));
}

TEST(CanvasTest, TurnedPasteRunsTheTopEdgeDownTheRightEdge)
{
    // Source 3 wide, 2 high; pixel value encodes its source column and row.
    Canvas source(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.set(x, y, Color{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    Canvas atlas(8, 8);
    atlas.paste(source, 4, 1, true);
    // Turned, the rectangle is 2 wide and 3 high at (4, 1).
    EXPECT_EQ(0, atlas.get(5, 1).r); // source top-left -> rectangle top-right
    EXPECT_EQ(0, atlas.get(5, 1).g);
    EXPECT_EQ(2, atlas.get(5, 3).r); // source top-right -> rectangle bottom-right
    EXPECT_EQ(1, atlas.get(4, 1).g); // source bottom-left -> rectangle top-left
    EXPECT_EQ(0, atlas.get(6, 1).a); // nothing outside the rectangle
}
