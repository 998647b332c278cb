// The end of a store day: the seller counts the coins against the goal and tells how the
// day went, the player's records and badges take the day in, and the story goes on after
// a good day or goes back to the chapter picker after an average or bad one.

#include "Vandrel/Store/SellItState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/RoundOutcome.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItLines.h"

#include <algorithm>
#include <cstdlib>

namespace Vandrel
{

namespace
{

const int Chapters = 3;
// Games with every customer served after which "MEGA SMILES" is earned.
const int MegaSmilesGames = 2;

} // namespace

void SellItState::PlayOutroAudio()
{
    highScoreBeaten = false;
    int& chapter = player->playingChapter;
    if (chapter < 0 || chapter >= Chapters)
        // 3 means none; the high score table has no row for it.
        chapter = std::rand() % Chapters;
    Debug::assertion(seller >= 0 && seller < 3, "CHARACTER OUT OF RANGE");
    player->setKidPlayCount(seller, player->kidPlayCount[seller] + 1);

    SellItLines::List list;
    void (SellItState::*ended)(AudioEventArgs const&);
    if (coinsEarned >= coinTarget)
    {
        list.push_back(SellItLines::kCountOpening);
        fillNumberAudioList(coinsEarned, list, false);
        list.push_back(SellItLines::closingWord(seller));
        std::int32_t& best = player->highScore[chapter][level];
        const std::int32_t score = coinsEarned * 100;
        // A damaged negative entry is replaced too.
        if (score > best)
        {
            if (best != 0)
            {
                highScoreBeaten = true;
                list.push_back(SellItLines::kNewHighScore);
            }
            best = score;
        }
        list.push_back(SellItLines::goodLine(seller, std::rand()));
        list.push_back(SellItLines::kSilence);
        ended = &SellItState::OutroGoodAudioCallback;
    }
    else
    {
        const bool average = std::int64_t(coinsEarned) * 65536 / std::int64_t(std::max(1, coinTarget)) > kAverageRatio;
        if (average)
            list.push_back(SellItLines::averageLine(seller, std::rand()));
        else
        {
            if (seller == GameCharacter::Zoz)
                list.push_back(SellItLines::kCluck);
            list.push_back(SellItLines::badLine(seller, std::rand()));
        }
        list.push_back(SellItLines::kCountOpening);
        fillNumberAudioList(coinsEarned, list, false);
        list.push_back(SellItLines::joiningWord(seller, coinsEarned));
        fillNumberAudioList(coinTarget, list, false);
        list.push_back(SellItLines::closingWord(seller));
        list.push_back(SellItLines::reasonForLoss(seller, GetReasonForLoss()));
        list.push_back(SellItLines::kSilence);
        // Zoz's bad day begins with the cluck, not a word.
        if (average || seller != GameCharacter::Zoz)
            sellerTalks(true);
        ended = average ? &SellItState::OutroAvgAudioCallback : &SellItState::OutroBadAudioCallback;
    }
    kit.say(list, this, ended);

    unlockBadge(BadgeName::Fundraiser);
    if (customersServed == customerCount)
    {
        ++player->storeOutroCount;
        if (player->storeOutroCount > MegaSmilesGames)
            unlockBadge(BadgeName::MegaSmiles);
    }
    unlockUltimateBadge();

    RoundOutcome outcome;
    outcome.score = std::min(1.0f, float(coinsEarned) / float(std::max(1, coinTarget)));
    outcome.levelBefore = outcome.level = level;
    kit.events.roundEnded(outcome);
}

void SellItState::sellerTalks(bool talking) { talks(salesperson, talking); }

void SellItState::OutroGoodAudioCallback(AudioEventArgs const& args)
{
    if (highScoreBeaten)
        outroCallback(args, {3}, {4}, true);
    else
        outroCallback(args, {2}, {3}, true);
}

void SellItState::OutroAvgAudioCallback(AudioEventArgs const& args) { outroCallback(args, {5}, {0, 6}, false); }

void SellItState::OutroBadAudioCallback(AudioEventArgs const& args)
{
    if (seller == GameCharacter::Zoz)
        outroCallback(args, {0, 6}, {1, 7}, false);
    else
        outroCallback(args, {5}, {0, 6}, false);
}

void SellItState::outroCallback(AudioEventArgs const& args, std::initializer_list<int> on,
                                std::initializer_list<int> off, bool good)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // Counted from 0: the items ended before this one.
        const int item = kit.itemsHeard() - 1;
        if (std::find(on.begin(), on.end(), item) != on.end())
            sellerTalks(true);
        if (std::find(off.begin(), off.end(), item) != off.end())
            sellerTalks(false);
        return;
    }
    if (args.status != AudioEventArgs::Finished && args.status != AudioEventArgs::Stopped)
        return;
    sellerTalks(false);
    // After a yes to the quit question the store is already on its way out.
    if (!storyMayMoveOn())
        return;
    if (good)
        AdvanceToNextGameStage();
    else if (player->singleStage)
        popGameState();
    else
    {
        player->playStage = 2;
        gotoGameStage();
    }
}

} // namespace Vandrel
