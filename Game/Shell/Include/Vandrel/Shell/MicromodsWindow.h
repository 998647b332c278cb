#pragma once
// MicromodsWindow is the main menu's window of the nine micromods: a locked picture for
// one the child does not own, a check box on each owned one that can be switched, and
// each micromod's line followed by whether the child owns it. A touch on a check box
// switches the micromod (saved with the record when the menu is left), shows or hides
// its green mark and, for most, earns an achievement on every switch. Locked pictures
// and check boxes are fixed when the menu loads; the marks follow each switch.

#include "Vandrel/Shell/IconGridWindow.h"
#include "Vandrel/Shell/MicromodName.h"

#include <array>
#include <string>

namespace Vandrel
{

class MicromodsWindow : public IconGridWindow
{
public:
    MicromodsWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY);
    ~MicromodsWindow() override;

    void iconReleased(const int& index) override;
    // Switches the micromod of the sender's tag.
    void toggleCallback(UIEventArgs const& args);

    // Each micromod's picture base name and line.
    static const std::array<std::string, MicromodName::Count> MICROMOD_NAME;
    static const std::array<std::string, MicromodName::Count> micromod_speech_file;

    // True until the window's first opening in the run, which says its introduction.
    static bool firstOpening;

    // Empty where the micromod has none; the green mark is a check box's child 3.
    std::array<ButtonPtr, MicromodName::Count> checkBoxes;

protected:
    std::string pictureName(int index) const override;
    void addBesideIcon(int index) override;
    bool& firstActivation() override { return firstOpening; }
};

} // namespace Vandrel
