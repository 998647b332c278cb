/*
 * Finds an object by name in the shown part of a game state's scene tree and gives its position in
 * touch coordinates. The search goes depth first from the orthographic root and collects button
 * names on the way. A hit clears that list, so the caller gets either a position or the names of
 * the buttons it could have meant.
 */
#include "Vandrel/Framework/ScreenObjectFinder.h"

#include "Vandrel/Framework/GameState.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/UI/UIBase.h"

#include <cmath>

namespace Vandrel
{

namespace
{
// Whether `text` is `pattern`, where each '*' of the pattern stands for any run of
// characters: a script names one of a kind without knowing the rest ("shape_*_2").
bool matches(const std::string& text, const std::string& pattern)
{
    // On a mismatch the latest star takes one more character and matching resumes behind it. For
    // "a_b_2" and "a_*_2" the star first takes nothing, fails on 'b' against '_', then takes "b"
    // and the rest fits.
    std::size_t t = 0, p = 0, star = std::string::npos, resume = 0;
    while (t < text.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            resume = t;
        }
        else if (p < pattern.size() && pattern[p] == text[t])
        {
            ++p;
            ++t;
        }
        else if (star != std::string::npos)
        {
            p = star + 1;
            t = ++resume;
        }
        else
            return false;
    }
    // Stars left at the end stand for empty runs.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool named(const std::string& objectName, const std::string& name)
{
    // Without this the pattern "*" would match each unnamed node.
    if (objectName.empty())
        return false;
    return matches(objectName, name) || matches(objectName, name + ".png");
}

} // namespace

ScreenObjectFinder::Found ScreenObjectFinder::find(const GameState& state, const std::string& name, int screenHeight)
{
    Found result;
    if (state.orthographicRoot)
        search(*state.orthographicRoot, name, screenHeight, result);
    if (result.found)
        result.buttons.clear();
    return result;
}

std::string ScreenObjectFinder::buttonName(const UIBase& button)
{
    if (!button.getName().empty())
        return button.getName();
    // An unnamed button goes by the first named one of its direct children.
    for (int i = 0; i < button.getChildQuantity(); ++i)
        if (SpatialPtr child = button.getChild(i); child && !child->getName().empty())
            return child->getName();
    return std::string();
}

void ScreenObjectFinder::screenPoint(const Spatial& object, int screenHeight, int& x, int& y)
{
    const Vector3<tFixed>& world =
        object.worldBound ? object.worldBound->center : object.worldTransform.getTranslation();
    // The pixel pass draws in screen pixels with y up; touches count y down from the top.
    x = int(std::lround(float(world.x)));
    y = screenHeight - int(std::lround(float(world.y)));
}

void ScreenObjectFinder::search(const Spatial& object, const std::string& name, int screenHeight, Found& result)
{
    // Skips the whole subtree, not just this object.
    if (object.cullMode == Spatial::CullHidden)
        return;
    const UIBase* button = object.isDerived(UIBase::RuntimeType) ? static_cast<const UIBase*>(&object) : nullptr;
    const std::string own = button ? buttonName(*button) : object.getName();
    if (button && !own.empty())
        result.buttons.push_back(own);
    if (named(own, name) || named(object.getName(), name))
    {
        // The walk goes on after a hit, so with several matches the last one visited sets the
        // position.
        result.found = true;
        screenPoint(object, screenHeight, result.x, result.y);
    }
    if (!object.isDerived(Node::RuntimeType))
        return;
    const Node& node = static_cast<const Node&>(object);
    for (int i = 0; i < node.getChildQuantity(); ++i)
        if (SpatialPtr child = node.getChild(i))
            search(*child, name, screenHeight, result);
}

} // namespace Vandrel
