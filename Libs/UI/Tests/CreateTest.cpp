// The widget factories: which pictures each one loads from the screen's sprite manager,
// in which role, and in which pixel format.

#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/UI/Checkbox.h"
#include "Vandrel/UI/DraggableButton.h"
#include "Vandrel/UI/IntersectingButton.h"
#include "Vandrel/UI/ProgressBar.h"
#include "Vandrel/UI/Radiobox.h"

#include <gtest/gtest.h>

#include <map>

using namespace Vandrel;

namespace
{

// Every picture a factory may ask for, held in memory under its name, so a picture
// shows which name it was loaded by.
class Factories : public ::testing::Test
{
protected:
    Factories()
    {
        for (const char* name : {"w_up.png", "w_down.png", "w_hi.png", "w_check.png", "w_active.png", "a.png", "b.png",
                                 "c.png", "d.png", "back.png", "fill.png"})
        {
            // Each name gets its own texture object, so nameOf can tell pictures apart by pointer
            // although they all have the same size. The format starts as RGBA8888, which lets a
            // test notice when a factory asks for another one.
            TexturePtr texture(new Texture(16, 8, PixelFormat::RGBA8888, true, 255));
            // The same pointer goes to the manager and into the stock. A factory that asks for
            // this name must end up with this very object for nameOf to recognise it.
            scene.spriteManager.addManagedTexture(name, texture);
            stock[name] = texture;
        }
    }

    // The stock name of the picture's texture; "" for none.
    std::string nameOf(const SpatialPtr& spatial) const
    {
        // The cast gives null for an empty pointer and also for a spatial that is not a sprite.
        // Both yield "", so a missing picture fails the comparison with its expected name.
        const SpritePtr sprite = boost::dynamic_pointer_cast<Sprite>(spatial);
        if (!sprite)
            return "";
        // Matching is by identity and looks at texture slot 0. A texture that did not come from
        // the stock drops through to "unknown".
        for (const auto& entry : stock)
            if (entry.second == sprite->textures[0])
                return entry.first;
        return "unknown";
    }

    std::map<std::string, TexturePtr> stock;
    SceneManager scene;
};

} // namespace

TEST_F(Factories, ButtonsLoadUpDownAndAskedForHighlight)
{
    // The base name "w" gets a suffix for each role: w_up.png when released, w_down.png when
    // pressed. With the last argument false the highlight pointer stays empty, though w_hi.png is
    // in stock.
    ButtonPtr plain = Button::create(scene, "w", false);
    EXPECT_EQ("w_up.png", nameOf(plain->releasedGeo));
    EXPECT_EQ("w_down.png", nameOf(plain->pressedGeo));
    EXPECT_FALSE(plain->highlightGeo);
    EXPECT_EQ(plain, plain->getSharedPointer());

    ButtonPtr lit = Button::create(scene, "w", true);
    EXPECT_EQ("w_hi.png", nameOf(lit->highlightGeo));
    EXPECT_EQ(Spatial::CullHidden, lit->highlightGeo->cullMode);
    // The stock was made as RGBA8888, so reading RGBA4444 here shows that the factory passed its
    // own format and that it reached the stocked texture itself.
    EXPECT_EQ(PixelFormat::RGBA4444, stock["w_up.png"]->getFormat());

    DraggableButtonPtr drag = DraggableButton::create(scene, "w", false);
    EXPECT_EQ("w_down.png", nameOf(drag->pressedGeo));
    EXPECT_FALSE(drag->highlightGeo);
    EXPECT_EQ(drag, drag->getSharedPointer());
    IntersectingButtonPtr target = IntersectingButton::create(scene, "w", true);
    EXPECT_EQ("w_hi.png", nameOf(target->highlightGeo));
    EXPECT_FALSE(target->GetSecondaryHighlight());
}

TEST_F(Factories, CheckAndRadioBoxesLoadTheirExtraPicture)
{
    // The last argument does not govern the highlight here: w_hi.png is loaded although it is
    // false. The same false given to the radio box below leaves its highlight empty.
    CheckboxPtr check = Checkbox::create(scene, "w", false);
    EXPECT_EQ("w_hi.png", nameOf(check->highlightGeo));
    EXPECT_EQ("w_check.png", nameOf(check->checkGeo));
    EXPECT_EQ(Spatial::CullHidden, check->checkGeo->cullMode);

    RadioboxPtr radio = Radiobox::create(scene, "w", false);
    EXPECT_EQ("w_up.png", nameOf(radio->releasedGeo));
    EXPECT_FALSE(radio->highlightGeo);
    EXPECT_EQ("w_active.png", nameOf(radio->activeGeo));

    // This overload takes one name per role, in the order released, pressed, highlight, active,
    // and adds just ".png": "a" becomes a.png, with no role suffix.
    RadioboxPtr named = Radiobox::create(scene, "a", "b", "c", "d");
    EXPECT_EQ("a.png", nameOf(named->releasedGeo));
    EXPECT_EQ("b.png", nameOf(named->pressedGeo));
    EXPECT_EQ("c.png", nameOf(named->highlightGeo));
    EXPECT_EQ("d.png", nameOf(named->activeGeo));
}

TEST_F(Factories, ProgressBarLoadsItsNamesUnchanged)
{
    // These names already carry their extension and nothing is added. The child order is fixed
    // too: background at 0, fill at 1.
    ProgressBarPtr bar = ProgressBar::create(scene, "back.png", "fill.png");
    EXPECT_EQ("back.png", nameOf(bar->getChild(0)));
    EXPECT_EQ("fill.png", nameOf(bar->getChild(1)));
}
