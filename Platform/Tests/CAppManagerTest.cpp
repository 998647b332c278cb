/*
 * Pushes applications through the process-wide application manager, toggles inactivity and pops,
 * then reads back what the manager noted for the host. The manager outlives the test, so it is
 * reset at both ends.
 */
#include "CAppManager.h"
#include "CSystemData.h"

#include <gtest/gtest.h>

#include <string>

TEST(CAppManager, RecordsLaunchesCloseAndInactivityForTheHost)
{
    CAppManager* manager = CAppManager::Instance();
    manager->Reset();
    std::string arguments = "tutorialId=MN.1.1&myNum=7";
    int widgetData = 42; // not a string: must not be read as one
    // Registered before the same path is pushed below with an int as its data: that launch must
    // report data but no argument text.
    CSystemData::Instance()->SetWidget("CameraWidget", "/widgets/camera.so");

    manager->EnableInactivity(false);
    manager->PushApp("/tutorials/Tutorial.so", &arguments);
    // The first launch must still show the old text, which it can only do if PushApp copied the
    // string.
    arguments = "changed after the call";
    manager->PushApp("/tutorials/Other.so", nullptr);
    manager->PushApp("/widgets/camera.so", &widgetData);
    manager->EnableInactivity(true);
    EXPECT_FALSE(manager->IsCloseRequested());

    const auto launches = manager->TakeLaunches();
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[0].path, "/tutorials/Tutorial.so");
    EXPECT_EQ(launches[0].arguments, "tutorialId=MN.1.1&myNum=7");
    EXPECT_TRUE(launches[0].hasData);
    EXPECT_FALSE(launches[1].hasData);
    EXPECT_EQ(launches[1].arguments, "");
    EXPECT_TRUE(launches[2].hasData);
    EXPECT_EQ(launches[2].arguments, "");
    // Taking the launches also clears them, so a second take finds none.
    EXPECT_TRUE(manager->TakeLaunches().empty());
    EXPECT_TRUE(manager->IsInactivityEnabled());
    EXPECT_EQ(manager->InactivityCalls(), 2);

    manager->PopApp();
    EXPECT_TRUE(manager->IsCloseRequested());
    manager->Reset();
    EXPECT_FALSE(manager->IsCloseRequested());
    EXPECT_EQ(manager->InactivityCalls(), 0);
    CSystemData::Instance()->SetWidget("CameraWidget", "");
}
