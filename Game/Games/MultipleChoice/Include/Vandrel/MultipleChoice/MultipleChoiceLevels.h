#pragma once
// MultipleChoiceLevels is the multiple-choice games' level model: how a level file's
// "level" entry reads, the limits within which the question draw finishes (outside them
// it would loop or divide by zero), where each question type may put its answer, and each
// game's own table (the types it asks, how it numbers and speaks its positions, the
// questions of a round and the sublevels it plays). The file reading is written over any
// JSON node type with the title reader's shape (operator[] by key and position, isArray,
// isObject, isIntegral, asDouble, asInt), so the asset build refuses a bad level file
// with the rules the game applies when it loads one.

#include "Vandrel/MultipleChoice/MultipleChoiceStruct.h"

#include <string>
#include <vector>

namespace Vandrel
{

class MultipleChoiceLevels
{
public:
    static const int kTypeCount = 12;
    // The row lengths the scenes lay out.
    static const int kShortRow = 5;
    static const int kLongRow = 10;
    // The numbers the shell's recordings say, and the numbers a button shows.
    static const int kLargestSaid = 60;
    static const int kLargestShown = 99;

    // Where a question type may put its answer.
    struct AnswerRule
    {
        enum Kind
        {
            Range,       // a position from `low` to `high`
            BeforeLabel, // just before a label
            AfterLabel   // just after a label that has a position after it
        };
        Kind kind;
        int gap; // the least distance between two labels
        int low;
        int high;
        bool avoidsLabels; // Range: a labelled position is drawn again
    };
    static AnswerRule answerRule(const MultipleChoiceStruct& level);

    static bool isLabelled(const MultipleChoiceStruct& level) { return level.numLabeled != level.choices; }
    // Types whose answer is always a blank position.
    static bool needsLabels(int type) { return type == 2 || type == 10 || type == 11; }

    // Sets of positions as bits: bit p is position p.
    // Whether `labels` is a set the label draw can give.
    static bool labelsFit(unsigned labels, const MultipleChoiceStruct& level);
    // The answers a question with these labels may get.
    static unsigned answersWith(unsigned labels, const MultipleChoiceStruct& level);
    // Every answer the draw can reach, over every label set it can draw.
    static unsigned reachableAnswers(const MultipleChoiceStruct& level);

    // What keeps the draw from finishing on these values ("" when nothing).
    static std::string drawProblem(const MultipleChoiceStruct& level);

    // How a game speaks a question type's prompt: positions stand `step` apart, and the
    // prompt says the answer's number moved by each offset (or its last digit).
    struct Prompt
    {
        bool asked;
        int step;
        std::vector<int> offsets;
        bool lastDigit;
    };

    // One game's table.
    struct Game
    {
        std::string name;       // "Zad"
        std::string filePrefix; // "data/ZAD_MC_"
        int questionCount;      // questions a round
        // The top sublevel of each level played from a file; the review level above them
        // replays one of them.
        std::vector<int> sublevelTops;
        std::vector<Prompt> prompts; // by question type
        // The sublevels first to last of one level whose hint lights one position for each
        // recording it says: there the first number is at most `largestStart`, so that
        // each number is one recording (none when `level` is -1).
        struct Counted
        {
            int level = -1;
            int first = 0;
            int last = -1;
            int largestStart = 0;
        } counted = {};

        // "data/ZAD_MC_<level + 1>.<sublevel + 1>.json".
        std::string fileName(int level, int sublevel) const;
        struct LevelFile
        {
            int level;
            int sublevel;
            std::string name;
        };
        // The file of every level and sublevel the game plays from a file, in order.
        std::vector<LevelFile> files() const;
        // The number position `position` shows.
        int shown(const MultipleChoiceStruct& level, int position) const;
        // The numbers the prompt says when `answer` is the right position.
        std::vector<int> said(const MultipleChoiceStruct& level, int answer) const;
        // What keeps the file of (level, sublevel) from playing beyond problem() ("" when
        // nothing).
        std::string sublevelProblem(int level, int sublevel, const MultipleChoiceStruct& values) const;
    };
    static const Game& zad();
    static const Game& zoz();
    static std::vector<const Game*> games() { return {&zad(), &zoz()}; }
    // The game whose files start as `fileName` does ("data/ZOZ_MC_1.1.json"); null for none.
    static const Game* gameOfFile(const std::string& fileName);

    // What keeps `game` from playing the level ("" when nothing): the draw's limits, the
    // row lengths, then the game's table.
    static std::string problem(const MultipleChoiceStruct& level, const Game& game);

    // The level a round plays when its file is missing or refused: five positions from 1,
    // all labelled, the answer named by its number (type 6).
    static MultipleChoiceStruct safeLevel();

    // Reads element 0 of the file's "level" list into `level`; what is missing or not a
    // whole number ("" when it reads).
    template <class Value>
    static std::string read(const Value& root, MultipleChoiceStruct& level)
    {
        if (!root.isObject())
            return "the top level must be an object";
        const Value list = root["level"];
        if (!list.isArray() || list.size() == 0 || !list[0u].isObject())
            return "\"level\" is not a list whose first element is an object";
        const Value values = list[0u];
        const char* const keys[4] = {"choices", "startingNumber", "numLabeled", "questionType"};
        int* const fields[4] = {&level.choices, &level.startingNumber, &level.numLabeled, &level.questionType};
        for (int i = 0; i < 4; ++i)
        {
            const Value value = values[keys[i]];
            // Read as a double first, so that no value of the file overflows while it is checked.
            if (!value.isIntegral() || value.asDouble() < -kLargestInteger || value.asDouble() > kLargestInteger)
                return "level[0] has no whole number \"" + std::string(keys[i]) + "\"";
            *fields[i] = value.asInt();
        }
        return "";
    }

    // Reads the file's level and checks it for `game` ("" when the game can play it).
    template <class Value>
    static std::string fileProblem(const Value& root, const Game& game, MultipleChoiceStruct& level)
    {
        const std::string unread = read(root, level);
        return unread.empty() ? problem(level, game) : unread;
    }

private:
    static constexpr double kLargestInteger = 1000000.0;
};

} // namespace Vandrel
