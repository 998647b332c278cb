// The platform services that the loader, event and frame threads use at once.

#include "CButtonMPI.h"
#include "CLogFile.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"

#include "LogLines.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace Tovarin::Quenta;

// Six threads append 150 records each to the one shared log. Lines of different writers may
// interleave, but a torn line would fail parsing, a lost one the count of 900, and a reordered one
// the per-writer check.
TEST(PlatformThreaded, ConcurrentAppendsWriteWholeLinesInEachWritersOrder)
{
    TempFolder root;
    CSystemData::Instance()->SetDataRoot(root.folder());
    const int writers = 6, perWriter = 150;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back(
            [w]
            {
                const std::string name = "writer" + std::to_string(w);
                for (int i = 0; i < perWriter; ++i)
                    CLogFile::Instance()->Append(LogData::Sarvo::CHintRequest(i, name.c_str()));
            });
    for (auto& t : threads)
        t.join();
    CSystemData::Instance()->SetDataRoot("");

    const auto lines = parseLogLines(TempFolder::read(root / "usage.jsonl"));
    ASSERT_EQ(lines.size(), size_t(writers * perWriter));
    std::vector<int> next(writers, 0);
    for (const Json::Value& line : lines)
    {
        // "writer" is six characters long, so "writer3" leaves "3".
        const int w = std::stoi(line["text"].asString().substr(6));
        ASSERT_GE(w, 0);
        ASSERT_LT(w, writers);
        // next[w] is the question number due from writer w; it starts at 0 and moves on with each
        // of that writer's lines.
        EXPECT_EQ(line["question"].asInt(), next[w]++);
    }
}

TEST(PlatformThreaded, PostingWhileQueuesAreDrainedAndDestroyed)
{
    CButtonEventQueue drained;
    CButtonMPI().RegisterEventListener(&drained);
    std::atomic<bool> done{false};
    const uint32_t count = 2000;
    std::thread poster(
        [&]
        {
            for (uint32_t i = 1; i <= count; ++i)
                CButtonMPI::PostButtons(tButtonData2{i, 0, {0, 0}});
            done = true;
        });
    std::thread churn(
        [&]
        {
            while (!done)
            {
                // Each pass registers a queue and destroys it at the closing brace, while the
                // other thread may be posting.
                auto shortLived = std::make_unique<CButtonEventQueue>();
                CButtonMPI().RegisterEventListener(shortLived.get());
            }
        });

    uint32_t expected = 1;
    // Posts are numbered from 1 in one thread, so a missing or swapped event shows up as a
    // mismatch at the next one read.
    while (expected <= count)
        for (const tButtonData2& b : drained.GetQueue())
            ASSERT_EQ(b.buttonState, expected++);
    poster.join();
    churn.join();
    // The queue is a local object, so it is taken off the listeners before it goes out of scope.
    CButtonMPI().UnregisterEventListener(&drained);
}
