// In these programs the chapter flow's screens take their stand-ins' places in the stage
// table, as they do in the game, before any test runs.

#include "Vandrel/Flow/FlowScreens.h"

#include <gtest/gtest.h>

namespace
{

class FlowScreensInstalled : public testing::Environment
{
public:
    void SetUp() override { Vandrel::FlowScreens::install(); }
};

testing::Environment* const installed = testing::AddGlobalTestEnvironment(new FlowScreensInstalled());

} // namespace
