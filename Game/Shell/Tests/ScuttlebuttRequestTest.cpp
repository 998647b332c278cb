// The kid's scuttlebutt request: the draw on entering an intro, which picker serves it,
// which options fulfil it, the speech of each, and the developer's override of the draw.

#include "PlayerFixture.h"

#include "Vandrel/Shell/ScuttlebuttRequest.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

// Draws a kid's request from a seeded rand() and checks it against tables, then checks how that
// request is served, fulfilled and spoken. The tests share one path: put a stage and a place in
// the story on the player record, let ScuttlebuttRequest::choose write the type and parameter
// there, and compare. The serving, option and speech tests skip the draw and set or pass the
// request themselves. The overrides are static, so they outlive a test and are cleared on both
// sides of it, while the player record is new for each test.
class ScuttlebuttTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        ScuttlebuttRequest::clearOverrides();
        player.cheatsEnabled = true;
    }
    void TearDown() override
    {
        // The override test ends with its last row's values still set, and without this they would
        // carry into later tests in the same process.
        ScuttlebuttRequest::clearOverrides();
        PlayerFixture::TearDown();
    }

    // Draws at the stage of the given chapter and subchapter (the player's numbering)
    // from a seeded rand(); `after` receives the next rand() following the draw.
    void drawAt(int stage, int chapter, int subchapter, unsigned seed, int* after = nullptr)
    {
        // Chapter and subchapter count from zero here, so 0 and 2 mean chapter 1, subchapter 3.
        player.playStage = stage;
        player.playingChapter = chapter;
        player.playingSubchapter = subchapter;
        // Seeding directly before the draw makes it repeatable and puts rand() where randAfter()
        // starts for the same seed.
        std::srand(seed);
        ScuttlebuttRequest::choose(player);
        // Has to follow the draw at once: another rand() in between would shift the value and
        // spoil the count of draws.
        if (after)
            *after = std::rand();
    }

    // The rand() that follows `draws` draws from the seed.
    static int randAfter(unsigned seed, int draws)
    {
        // This restarts the global sequence, so a caller must have taken its own value from
        // drawAt() before calling.
        std::srand(seed);
        for (int i = 0; i < draws; ++i)
            std::rand();
        return std::rand();
    }

    VozidevUdevPlayer player;
};

} // namespace

TEST_F(ScuttlebuttTest, DrawFollowsTheStageAndTheChapter)
{
    struct Row
    {
        int stage, chapter, subchapter;
        bool draws;
        // The kid's requests are six consecutive numbers from here, 6 to 11 at stage 15 for
        // example. Rows that do not draw leave it unused.
        int lowest; // the kid's first request
    };
    // Each intro stage appears once on either side of the limit. Subchapter 0 of chapter 1 draws
    // although subchapter 0 of chapter 0 does not, so the subchapter alone does not decide.
    const Row rows[] = {
        {4, 0, 0, false, 0}, {15, 0, 2, false, 6}, {26, 0, 1, false, 12}, // the first three subchapters
        {4, 0, 3, true, 0},  {15, 1, 0, true, 6},  {26, 2, 4, true, 12},
    };
    for (const Row& row : rows)
    {
        std::set<int> types;
        // With six requests to hit, 300 seeds leave practically no chance that an even draw misses
        // one.
        for (unsigned seed = 1; seed <= 300; ++seed)
        {
            // 99 is no request and no parameter, so a draw that left either field untouched would
            // fail the checks on a drawing row. On the other rows it proves that the type is
            // actively set to -1.
            player.scuttlebuttType = 99;
            player.scuttlebuttParam = 99;
            drawAt(row.stage, row.chapter, row.subchapter, seed);
            types.insert(player.scuttlebuttType);
            if (!row.draws)
                continue;
            ASSERT_GE(player.scuttlebuttType, row.lowest) << row.stage;
            ASSERT_LT(player.scuttlebuttType, row.lowest + 6) << row.stage;
            // Two requests carry a parameter, one of four values and one of three; the rest must
            // store -1.
            if (player.scuttlebuttType == Scuttlebutt::ZOZ_BODY_COLOR)
                EXPECT_TRUE(player.scuttlebuttParam >= 0 && player.scuttlebuttParam <= 3) << player.scuttlebuttParam;
            else if (player.scuttlebuttType == Scuttlebutt::RUD_LABEL_CUSTOM)
                EXPECT_TRUE(player.scuttlebuttParam >= 0 && player.scuttlebuttParam <= 2) << player.scuttlebuttParam;
            else
                EXPECT_EQ(-1, player.scuttlebuttParam);
        }
        // Six different numbers inside a range of six can only be the whole range, so the count is
        // enough.
        if (row.draws)
            EXPECT_EQ(6u, types.size()) << "every request of the kid at stage " << row.stage;
        else
            EXPECT_EQ(std::set<int>{-1}, types) << "chapter 1, subchapter " << row.subchapter + 1;
    }
}

TEST_F(ScuttlebuttTest, OutrosAndOtherStagesKeepTheRunsRequest)
{
    // The draws happen in chapter 0, subchapter 0, where an intro would store -1. A surviving 9
    // therefore shows that these stages neither draw nor clear.
    for (int stage : {14, 25, 35, 5, 2})
    {
        player.scuttlebuttType = 9;
        player.scuttlebuttParam = -1;
        drawAt(stage, 0, 0, 1);
        EXPECT_EQ(9, player.scuttlebuttType) << stage;
        EXPECT_EQ(-1, player.scuttlebuttParam) << stage;
    }
}

TEST_F(ScuttlebuttTest, AnOverrideStillUsesOneDraw)
{
    struct Row
    {
        // The override counts from the kid's own first request: 0 gives ZOZ_BODY_COLOR at stage 4
        // but RUD_SMELL_FOOD at stage 26. A custom value of -1 leaves the parameter alone.
        int stage, override, custom;
        int type, param;
        int draws; // rand() calls the draw makes
    };
    const Row rows[] = {
        {15, 2, -1, Scuttlebutt::ZAD_BG_PLANTS, -1, 1}, {4, 3, -1, Scuttlebutt::ZOZ_FACE_HATS, -1, 1},
        {4, 0, 3, Scuttlebutt::ZOZ_BODY_COLOR, 3, 2},   {26, 5, 1, Scuttlebutt::RUD_LABEL_CUSTOM, 1, 2},
        {26, 0, 2, Scuttlebutt::RUD_SMELL_FOOD, -1, 1}, // a parameter only for requests that have one
    };
    // Several seeds per row, so that a free draw that happens to match the override cannot pass
    // for it.
    for (const Row& row : rows)
        for (unsigned seed : {1u, 2u, 77u})
        {
            ScuttlebuttRequest::scuttlebuttOverrideValue = row.override;
            ScuttlebuttRequest::scuttlebuttCustomOverrideValue = row.custom;
            int after = 0;
            drawAt(row.stage, 1, 2, seed, &after);
            EXPECT_EQ(row.type, player.scuttlebuttType) << row.stage << " seed " << seed;
            EXPECT_EQ(row.param, player.scuttlebuttParam) << row.stage << " seed " << seed;
            // Compares positions in the random sequence. For a request with a parameter the next
            // value must be the third from the seed, as two were used; an override that skipped
            // rand() would give the first.
            EXPECT_EQ(randAfter(seed, row.draws), after) << row.stage << " seed " << seed;
        }
}

TEST_F(ScuttlebuttTest, EachRequestIsServedByItsOwnPicker)
{
    const int pickerStages[] = {5, 7, 9, 16, 18, 20, 27, 29, 31};
    // Indexed by request: requests 2 to 4 belong to stage 7, for instance. Stage 20 is a picker
    // but appears nowhere in this table.
    const int servingStage[] = {5, 5, 7, 7, 7, 9, 16, 16, 16, 18, 18, 18, 27, 29, 29, 29, 29, 31};
    for (int stage : pickerStages)
    {
        player.playStage = stage;
        for (int type = -1; type <= 18; ++type)
        {
            player.scuttlebuttType = type;
            // The range test comes first because types -1 and 18 would index outside the table.
            const bool expected = type >= 0 && type < 18 && servingStage[type] == stage;
            EXPECT_EQ(expected, ScuttlebuttRequest::hasScuttlebutt(player)) << "stage " << stage << " type " << type;
        }
    }
    player.playStage = 20;
    player.scuttlebuttType = Scuttlebutt::ZAD_BG_BUILDINGS;
    EXPECT_FALSE(ScuttlebuttRequest::hasScuttlebutt(player)) << "the Zad fill picker serves none";
    player.playStage = 4;
    player.scuttlebuttType = Scuttlebutt::ZOZ_BODY_COLOR;
    EXPECT_FALSE(ScuttlebuttRequest::hasScuttlebutt(player)) << "a cutscene is no picker";
}

TEST_F(ScuttlebuttTest, OptionsThatFulfilEachRequest)
{
    struct Row
    {
        int type, param;
        std::set<unsigned> options;
    };
    // Request 0 with parameter 4 or -1 is fulfilled by nothing, whereas requests 8 and 11 keep
    // their options even when given a parameter they do not use.
    const Row rows[] = {
        {0, 0, {0, 5, 6, 7}},
        {0, 1, {1, 2, 6, 7}},
        {0, 2, {0, 2, 6, 7}},
        {0, 3, {3, 4, 5}},
        {0, 4, {}},
        {0, -1, {}},
        {1, -1, {5, 6, 7}},
        {2, -1, {0, 2, 3}},
        {3, -1, {5, 6, 7}},
        {4, -1, {1, 2, 7}},
        {5, -1, {0, 2, 3}},
        {6, -1, {0, 2, 3, 6, 7}},
        {7, -1, {1, 3, 6}},
        {8, 0, {0, 2, 4, 5, 7}},
        {9, -1, {2, 3, 6}},
        {10, -1, {1, 4, 5, 7}},
        {11, 5, {1, 5, 6, 7}},
        {12, -1, {0, 1, 2}},
        {13, -1, {0, 1, 2, 3}},
        {14, -1, {4, 5, 6, 7}},
        {15, -1, {0, 1, 4, 5}},
        {16, -1, {2, 3, 6, 7}},
        {17, 0, {0, 3, 4}},
        {17, 1, {1, 3, 5}},
        {17, 2, {2, 4, 5}},
        {-1, -1, {}},
        {18, 0, {}},
    };
    for (const Row& row : rows)
    {
        player.scuttlebuttType = row.type;
        player.scuttlebuttParam = row.param;
        // Option 8 is in none of the sets, so it must be refused for every request.
        for (unsigned option = 0; option <= 8; ++option)
            EXPECT_EQ(row.options.count(option) == 1, ScuttlebuttRequest::satisfiesScuttlebutt(player, option))
                << "request " << row.type << " parameter " << row.param << " option " << option;
    }
}

TEST_F(ScuttlebuttTest, ALabelShapeOutOfBoundsIsFatal)
{
    // The death test runs the call in a child process, so the test itself survives; 3 and -1 lie
    // just outside the shapes 0 to 2.
    EXPECT_DEATH(ScuttlebuttRequest::satisfies(Scuttlebutt::RUD_LABEL_CUSTOM, 3, 0),
                 "Custom label shape not in bounds");
    EXPECT_DEATH(ScuttlebuttRequest::satisfies(Scuttlebutt::RUD_LABEL_CUSTOM, -1, 0),
                 "Custom label shape not in bounds");
}

TEST_F(ScuttlebuttTest, SpeechOfEachRequest)
{
    enum Kind
    {
        Announcement,
        Reminder,
        Parameter
    };
    struct Entry
    {
        Kind kind;
        int request;
        int param;
        const char* file;
    };
    // The numbering has gaps and a suffix, so names are listed, not computed. The last two rows
    // ask for a parameter's speech where the request has none, and expect the common sound.
    const Entry entries[] = {
        {Announcement, 0, -1, "KVB_ZOZ_0420.ogg"},  {Reminder, 0, -1, "KVB_ZOZ_0184.ogg"},
        {Announcement, 1, -1, "KVB_ZOZ_0421.ogg"},  {Reminder, 1, -1, "KVB_ZOZ_0185.ogg"},
        {Announcement, 2, -1, "KVB_ZOZ_0422.ogg"},  {Reminder, 2, -1, "KVB_ZOZ_0192.ogg"},
        {Announcement, 3, -1, "KVB_ZOZ_0423.ogg"},  {Reminder, 3, -1, "KVB_ZOZ_0193.ogg"},
        {Announcement, 4, -1, "KVB_ZOZ_0424.ogg"},  {Reminder, 4, -1, "KVB_ZOZ_0194.ogg"},
        {Announcement, 5, -1, "KVB_ZOZ_0425.ogg"},  {Reminder, 5, -1, "KVB_ZOZ_0015.ogg"},
        {Announcement, 6, -1, "KVB_ZAD_0401.ogg"},  {Reminder, 6, -1, "KVB_ZAD_0148.ogg"},
        {Announcement, 7, -1, "KVB_ZAD_0402.ogg"},  {Reminder, 7, -1, "KVB_ZAD_0149.ogg"},
        {Announcement, 8, -1, "KVB_ZAD_0403.ogg"},  {Reminder, 8, -1, "KVB_ZAD_0150.ogg"},
        {Announcement, 9, -1, "KVB_ZAD_0404.ogg"},  {Reminder, 9, -1, "KVB_ZAD_0220.ogg"},
        {Announcement, 10, -1, "KVB_ZAD_0405.ogg"}, {Reminder, 10, -1, "KVB_ZAD_0221.ogg"},
        {Announcement, 11, -1, "KVB_ZAD_0406.ogg"}, {Reminder, 11, -1, "KVB_ZAD_0222.ogg"},
        {Announcement, 12, -1, "KVB_RUD_0321.ogg"}, {Reminder, 12, -1, "KVB_RUD_0145.ogg"},
        {Announcement, 13, -1, "KVB_RUD_0322.ogg"}, {Reminder, 13, -1, "KVB_RUD_0207.ogg"},
        {Announcement, 14, -1, "KVB_RUD_0323.ogg"}, {Reminder, 14, -1, "KVB_RUD_0208.ogg"},
        {Announcement, 15, -1, "KVB_RUD_0324.ogg"}, {Reminder, 15, -1, "KVB_RUD_0209.ogg"},
        {Announcement, 16, -1, "KVB_RUD_0325.ogg"}, {Reminder, 16, -1, "KVB_RUD_0210.ogg"},
        {Announcement, 17, -1, "KVB_RUD_0326.ogg"}, {Reminder, 17, -1, "KVB_RUD_0264.ogg"},
        {Parameter, 0, 0, "KVB_ZOZ_0187.ogg"},      {Parameter, 0, 1, "KVB_ZOZ_0189b.ogg"},
        {Parameter, 0, 2, "KVB_ZOZ_0188.ogg"},      {Parameter, 0, 3, "KVB_ZOZ_0189.ogg"},
        {Parameter, 17, 0, "KVB_RUD_0265.ogg"},     {Parameter, 17, 1, "KVB_RUD_0266.ogg"},
        {Parameter, 17, 2, "KVB_RUD_0267.ogg"},     {Parameter, 8, -1, "h_WIXL_LimitSfx_6.ogg"},
        {Parameter, 5, 0, "h_WIXL_LimitSfx_6.ogg"},
    };
    for (const Entry& e : entries)
    {
        const std::string file = e.kind == Announcement ? ScuttlebuttRequest::getScuttlebuttInitialSpeech(e.request)
                                 : e.kind == Reminder
                                     ? ScuttlebuttRequest::getScuttlebuttHintSpeech(e.request)
                                     : ScuttlebuttRequest::getScuttlebuttCustomSpeech(e.request, e.param);
        EXPECT_EQ(e.file, file) << "kind " << e.kind << " request " << e.request << " parameter " << e.param;
    }
    // Taken before the lookups below, which do warn. It also shows that the two common-sound rows
    // above are silent.
    EXPECT_TRUE(MessageLog::take().empty()) << "every entry is in the tables";

    // Outside the tables: a warning naming the request, and a sound every title has.
    EXPECT_EQ("h_WIXL_LimitSfx_6.ogg", ScuttlebuttRequest::getScuttlebuttInitialSpeech(-1));
    EXPECT_EQ("h_WIXL_LimitSfx_6.ogg", ScuttlebuttRequest::getScuttlebuttHintSpeech(18));
    // Request 0 has speech for parameters 0 to 3, so 4 is the first one outside.
    EXPECT_EQ("h_WIXL_LimitSfx_6.ogg", ScuttlebuttRequest::getScuttlebuttCustomSpeech(0, 4));
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(1u, MessageLog::count(messages, "No announcement for scuttlebutt request -1", DebugLevel::Warning));
    EXPECT_EQ(1u, MessageLog::count(messages, "No reminder for scuttlebutt request 18", DebugLevel::Warning));
    EXPECT_EQ(1u,
              MessageLog::count(messages, "No speech for parameter 4 of scuttlebutt request 0", DebugLevel::Warning));
}
