#pragma once
// StandInState takes the place of a product screen that is not built yet. It shows the
// class it stands in for with that class's arguments and the play stage, and reports the
// class's run-time type, so that scripts waiting for the class keep working when the
// real screen replaces it. A touch leaves as the real screen would; the home key goes
// back to the screen below (in the story, the main menu).

#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <string>

namespace Vandrel
{

class StandInState : public VozidevUdevGameState
{
public:
    // How the real screen leaves when it is done.
    enum Leave
    {
        Advance,  // the next play stage
        Cutscene, // after an outro the chapter picker (stage 2), else the next stage
        Pop       // back to the screen that pushed it
    };

    // `stoodIn` must live for the run (the records of StageScreens do); `arguments` as
    // the real constructor's call would list them.
    StandInState(const Rtti& stoodIn, const std::string& arguments, Leave leave);
    ~StandInState() override;

    const Rtti& getType() const override { return stoodIn; }

    void load() override;
    void begin() override;
    void processTouchEvent(Tovarin::Quenta::tTouchData const& touch) override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    // The real constructor's call, e.g. PickerMenuState("zoz", "fill").
    std::string describe() const;
    // What a touch does: once per screen.
    void moveOn();

    const std::string arguments;
    // The play stage that built this screen.
    const int stage;

private:
    void addLine(const std::string& text, int y);

    const Rtti& stoodIn;
    const Leave leave;
    // The touch in progress began on an on-screen key, which handles it.
    bool touching;
    bool touchOnKey;
};

} // namespace Vandrel
