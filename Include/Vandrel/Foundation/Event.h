#pragma once
// Event is the engine's notification list. An owner holds one public Event per kind of
// notification and fires it with an argument; other objects append delegates that call
// one of their own member functions:
//
//     button->releaseEvent += UIEvent::fromMethod(this, &MenuState::onRelease);
//
// The event owns its delegates; a delegate holds its object by plain pointer, so the
// object must outlive the events that call it (or clear them first). Firing walks the
// list in place: a delegate may append to or clear the event that is calling it (see
// operator()). Appending, clearing and firing one event must not overlap across threads.

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <iostream>
#include <vector>

namespace Vandrel
{

template <typename R, typename Args>
class Event
{
public:
    class BaseDelegate
    {
    public:
        virtual ~BaseDelegate() = default;
        virtual R operator()(Args args) = 0;
    };

    // Calls one member function on one object; a virtual member dispatches on the
    // object's class at the time of the call.
    template <typename T>
    class MethodDelegate : public BaseDelegate
    {
    public:
        typedef R (T::*Method)(Args);

        MethodDelegate(T* object, Method function) : _mObject(object), _mFunc(function) {}

        R operator()(Args args) override
        {
            if (!_mFunc)
            {
                std::cout << "ERROR: no function pointer set!" << std::endl;
                return R();
            }
            if (!_mObject)
            {
                std::cout << "ERROR: _mFunc set with no class!" << std::endl;
                return R();
            }
            return (_mObject->*_mFunc)(args);
        }

        // Raw: the delegate never owns the object it calls.
        T* _mObject;
        Method _mFunc;
    };

    // A new delegate for operator+=, which takes ownership of it.
    template <typename T>
    static MethodDelegate<T>* fromMethod(T* object, R (T::*function)(Args))
    {
        return new MethodDelegate<T>(object, function);
    }

    Event() = default;
    Event(const Event&) = default; // shares the delegates
    Event& operator=(const Event&) = default;
    ~Event() { clear(); }

    // Takes ownership of the delegate and appends it; duplicates both run.
    Event& operator+=(BaseDelegate* delegate)
    {
        boost::shared_ptr<BaseDelegate> owned(delegate); // deletes it if the list cannot grow
        _mDelegates.push_back(owned);
        return *this;
    }

    // Calls the delegates in order of appending. The count is read again after each
    // call, so a delegate appended by any but the last one runs in the same firing; after
    // the last one returns, nothing of the event is read again. The delegate being
    // called is held until its call returns, even if it clears the event.
    R operator()(Args args)
    {
        std::size_t count = _mDelegates.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            boost::shared_ptr<BaseDelegate> delegate = _mDelegates[i];
            if (i + 1 == count)
                return (*delegate)(args);
            (*delegate)(args);
            count = _mDelegates.size();
        }
        return R();
    }

    // Releases the delegates first to last; copies of the event keep theirs.
    void clear()
    {
        std::vector<boost::shared_ptr<BaseDelegate>> released;
        released.swap(_mDelegates);
        for (auto& delegate : released)
            delegate.reset();
    }

    std::vector<boost::shared_ptr<BaseDelegate>> _mDelegates;
};

} // namespace Vandrel
