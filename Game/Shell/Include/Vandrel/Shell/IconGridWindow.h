#pragma once
// IconGridWindow is the part that the badges and micromods windows share: a window of
// icons shown nine at a time in a 3 x 3 grid filled column by column, paged one column
// (three icons) at a time, each icon speaking its own lines when touched or selected,
// with a back button and, on the tablet, an on-screen help key. The window keeps no data
// of its own beyond the layout: what an icon says is asked of the player record when it
// is released.
//
// The main menu builds it while it loads (load, on the loader thread), opens it when the
// icon's choice line ends, pages it with its direction keys and closes it with home; all
// of that runs on the frame thread.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Shell/MenuWindow.h"

#include "CButtonEventQueue.h"

#include <string>
#include <vector>

namespace Vandrel
{

class IconGridWindow : public MenuWindow
{
public:
    // What differs between the windows' frames and icons.
    struct Look
    {
        const char* scene;
        const char* background;
        const char* title;
        const char* frameHighlight;
        const char* frameUp;
        const char* frameDown;
        const char* backButton;
        const char* introduction; // said on the window's first opening in a run
        int iconCount;
    };

    // Icons per page.
    static constexpr int PageSize = 9;

    // `offsetX`, `offsetY`: the menu's handheld offset, which places the help key.
    IconGridWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY, const Look& look);
    ~IconGridWindow() override;

    void load(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager, AudioPlayer* audioPlayer);
    // Shows the window on its first page and gives it the input; `showHelp` shows the
    // tablet's help key.
    void open(bool showHelp);
    // Stops the speech, plays the select effect and hands the input back; a closed
    // window stays as it is.
    void close() override;

    // One column back or on; at either end the limit effect (back: only `withSound`).
    void scrollLeft(bool withSound);
    void scrollRight();

    // Speaks icon `index` and highlights it.
    virtual void iconReleased(const int& index) = 0;
    void iconRollover(const int&) {}
    void update(unsigned) {}

    void menuPressCallback(UIEventArgs const& args);
    void playIconReleasedCallback(UIEventArgs const& args);
    void playIconRolloffCallback(UIEventArgs const& args);
    void arrowLeftPressCallback(UIEventArgs const& args);
    void arrowRightPressCallback(UIEventArgs const& args);
    void HardwareButtonReleasedCallback(UIEventArgs const& args);

    UIContainerPtr iconContainer;
    std::vector<ButtonPtr> icons;
    // The icon in grid slot 0: 0, 3, 6 and so on.
    int firstVisible;
    ButtonPtr helpButton;
    tFixed offsetX;
    tFixed offsetY;

protected:
    // Where the icon in grid slot `slot` goes, at depth `z`.
    static void placeInSlot(Spatial& spatial, int slot, tFixed z);
    // The picture icon `index` shows, fixed when the window loads.
    virtual std::string pictureName(int index) const = 0;
    // What goes with icon `index` in `uiScene` right after it (the micromods' check boxes).
    virtual void addBesideIcon(int) {}
    // The page arrows, when the window has them.
    virtual void loadArrows() {}
    // The arrows after a page move back (`movedBack`) or on.
    virtual void showArrows(bool) {}
    // The window's own flag of its first opening in the run.
    virtual bool& firstActivation() = 0;
    // The lead-in, `line`, a pause and `ending`; the icon becomes the highlighted one.
    void speakIcon(int index, const std::string& line, const std::string& ending);
    bool hasNextPage() const { return firstVisible + PageSize < look.iconCount; }

    Look look;

private:
    void loadButtons(SceneManager& sceneManager);
    void createHardwareEmulationButtons(SceneManager& sceneManager);
    void addButtonListeners(ButtonPtr icon, const int& index);
    // Shows the page starting at `firstVisible`, hiding every other icon.
    void layOutPage();
};

} // namespace Vandrel
