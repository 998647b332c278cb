#pragma once
// UIContainer is an ordered, wrap-around list of scene nodes with a current position,
// kept outside the scene graph. The UI manager walks one to move the highlight with the
// hardware buttons and another for the instruction tour; the dialog box and radio-box
// groups are containers too. Items need not be UI elements: plain nodes are visited
// without being highlighted.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/UI/UIBase.h"

#include <vector>

namespace Vandrel
{

class UIContainer;
typedef boost::shared_ptr<UIContainer> UIContainerPtr;

class UIContainer : public Object
{
    VANDREL_RUNTIME_TYPE(UIContainer)

public:
    explicit UIContainer(int capacity);
    ~UIContainer() override;

    // Appends (duplicates allowed), then runs onAdd.
    void addUI(NodePtr node);
    // Erases the first occurrence; `current` stays on the same item where it can.
    void removeUI(NodePtr node);

    // Empty for any index outside the list.
    NodePtr getNodeAtIndex(int index) const;
    NodePtr getCurrentNode() const;
    // The current item if it is a UI element, else empty.
    UIBasePtr getCurrent() const;

    // Both wrap. An index left past the end (by removeUI) steps forward to item 0 and
    // back to the last item.
    virtual void iterateNext();
    virtual void iteratePrevious();
    // Runs after every addUI.
    virtual void onAdd();

    int getItemCount() const { return static_cast<int>(items.size()); }

    std::vector<NodePtr> items;
    // -1, or any other index outside the list, means no current item.
    int current;
};

} // namespace Vandrel
