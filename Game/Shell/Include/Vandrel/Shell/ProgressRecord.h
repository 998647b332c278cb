/*
 * Holds saved progress in memory and defines its byte layout through one field list that serves
 * both directions. SaveFile::encode runs visit with a RecordWriter that appends bytes, and
 * SaveFile::decode runs it with a RecordReader that consumes them in the same order. Neither
 * visitor uses the field names, so order, width and padding alone decide where a value lands.
 */
#pragma once
// ProgressRecord is the image of "data.bin" (828 bytes, version 43): the child's
// levels, scores, picker unlocks, store upgrades, tutorial flags, stars, badge
// counters and play counts. The player record holds it; `visit` lists the fields in
// file order for the file code and the dump tool.

#include <cstddef>
#include <cstdint>

namespace Vandrel
{

struct ProgressRecord
{
    // Must equal the sum of what visit emits, padding included; a new field changes it.
    static const std::size_t kFileSize = 828;

    // Stays first, because a good file begins with SaveFile::kVersion; the default 0 does not
    // match that.
    std::int32_t dataVersion = 0;
    std::uint8_t reserved4 = 0;
    std::uint8_t reserved5 = 0;
    // The innermost pair has the shape RoundRule::decide takes as stored scores, where -1 means
    // empty.
    float previousScores[7][3][2] = {};
    std::int32_t gameLevel[7][3] = {};
    std::int32_t gameSublevel[7][3] = {};
    std::int32_t changeItLevel = 0;
    std::int32_t changeItSublevel = 0;
    std::int32_t changeItCorrectRounds = 0;
    std::int32_t changeItRounds = 0;
    std::int32_t highScore[3][5] = {};
    std::int32_t optionUnlocked[9][8] = {};
    std::int32_t upgradeState[6] = {};
    std::uint8_t tutorialPlayed[35] = {};
    std::int32_t starCount = 0;
    std::int32_t zozPatternCount = 0;
    std::int32_t zadFillCount = 0;
    std::int32_t labelPickCount = 0;
    std::int32_t perfectPosterCount = 0;
    std::int32_t changeNoMistakeCount = 0;
    std::int32_t storeOutroCount = 0;
    std::int32_t upgradesBought = 0;
    std::int32_t coinsEarned = 0;
    std::int32_t kidPlayCount[3] = {};
    std::uint8_t milestoneReached[5] = {};
    std::int32_t levelsGrade = 0;

    // Record is deduced as const when encoding and as mutable when decoding, so one body serves
    // both.
    template <typename Record, typename Visitor>
    static void visit(Record& r, Visitor& v)
    {
        v.field("dataVersion", r.dataVersion);
        v.field("reserved4", r.reserved4);
        v.field("reserved5", r.reserved5);
        // The version and two single bytes end at offset 6; two more align the floats at 8.
        v.padding(2);
        v.field("previousScores", r.previousScores);
        v.field("gameLevel", r.gameLevel);
        v.field("gameSublevel", r.gameSublevel);
        v.field("changeItLevel", r.changeItLevel);
        v.field("changeItSublevel", r.changeItSublevel);
        v.field("changeItCorrectRounds", r.changeItCorrectRounds);
        v.field("changeItRounds", r.changeItRounds);
        v.field("highScore", r.highScore);
        v.field("optionUnlocked", r.optionUnlocked);
        v.field("upgradeState", r.upgradeState);
        v.field("tutorialPlayed", r.tutorialPlayed);
        // The 35 flags run from offset 732 to 767, so one byte brings starCount to 768.
        v.padding(1);
        v.field("starCount", r.starCount);
        v.field("zozPatternCount", r.zozPatternCount);
        v.field("zadFillCount", r.zadFillCount);
        v.field("labelPickCount", r.labelPickCount);
        v.field("perfectPosterCount", r.perfectPosterCount);
        v.field("changeNoMistakeCount", r.changeNoMistakeCount);
        v.field("storeOutroCount", r.storeOutroCount);
        v.field("upgradesBought", r.upgradesBought);
        v.field("coinsEarned", r.coinsEarned);
        v.field("kidPlayCount", r.kidPlayCount);
        v.field("milestoneReached", r.milestoneReached);
        // Five flags from offset 816 end at 821; three bytes put levelsGrade at 824 and the end at
        // 828.
        v.padding(3);
        v.field("levelsGrade", r.levelsGrade);
    }
};

} // namespace Vandrel
