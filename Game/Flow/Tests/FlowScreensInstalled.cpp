// In these programs the chapter flow's screens take their stand-ins' places in the stage
// table, as they do in the game, before any test runs; all but the option picker, which
// these tests only pass through: its stand-in leaves on a touch.

#include "Vandrel/Flow/FlowScreens.h"
#include "Vandrel/Flow/PickerMenuState.h"
#include "Vandrel/Shell/StageScreens.h"

#include <gtest/gtest.h>

namespace
{

class FlowScreensInstalled : public testing::Environment
{
public:
    void SetUp() override
    {
        Vandrel::FlowScreens::install();
        Vandrel::StageScreens::add(Vandrel::PickerMenuState::RuntimeType, nullptr);
    }
};

testing::Environment* const installed = testing::AddGlobalTestEnvironment(new FlowScreensInstalled());

} // namespace
