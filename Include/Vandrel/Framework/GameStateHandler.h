#pragma once
// GameStateHandler keeps the screens of the game as a stack of game states and decides,
// frame by frame, which one is current. Pushes and pops change the stack at once, while
// the current state's game code runs; the switch happens after that state's frame: the
// old current state is exited, uncovered states that cannot be resumed are discarded, a
// pending replacement is pushed and the new top is entered. When the stack has become
// empty the application manager is asked to close the game. A state is always left
// through GameState::leave, so its loader has ended before its exit() begins. While it
// lives it answers the host's questions for scripted taps by name on the top state.
//
// Frame thread only.

#include <boost/shared_ptr.hpp>

#include <deque>
#include <memory>
#include <string>

namespace Vandrel
{

class GameState;

class GameStateHandler
{
public:
    GameStateHandler();
    // Exits every state left on the stack, top first, and destroys it.
    virtual ~GameStateHandler();

    GameStateHandler(const GameStateHandler&) = delete;
    GameStateHandler& operator=(const GameStateHandler&) = delete;

    // Takes ownership. The first state becomes current and is entered at once; any later
    // one, even onto a stack its current state has just popped empty, at the end of the
    // frame.
    void push(GameState* state);
    // Removes the top state at once; it is exited at the end of the frame. Fatal on an
    // empty stack.
    void pop();
    // Records `state` to be pushed when the next pop is handled. A later replace before
    // that deletes the earlier state.
    void replace(GameState* state);

    // One frame of the current state with the game time `ms`, then the switch.
    void update(unsigned ms);
    void suspend();
    void resume();

    // Tests and the host: what the stack holds now.
    int size() const { return int(states.size()); }
    GameState* top() const { return states.empty() ? nullptr : states.back().get(); }
    GameState* getCurrent() const { return current.get(); }
    // True once the empty stack asked the application manager to close the game.
    bool isClosing() const { return closing; }

private:
    typedef boost::shared_ptr<GameState> GameStatePtr;

    void switchCurrent();
    void reportTop() const;

    int previousSize;
    std::deque<GameStatePtr> states;
    GameStatePtr current;
    std::unique_ptr<GameState> pending; // a state waiting for the next pop
    bool closing;
};

} // namespace Vandrel
