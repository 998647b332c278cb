#pragma once
// The interface the application manager drives a loaded module through:
// Enter once, Update once per frame, Suspend and Resume around times the module
// is not in front, Exit once at the end. A module's entry function hands one
// of these over in a shared pointer.

#include <boost/shared_ptr.hpp>

class CAppInterface
{
public:
    virtual ~CAppInterface() = default;

    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
    virtual void Suspend() {}
    virtual void Resume() {}
};

typedef boost::shared_ptr<CAppInterface> CAppInterfacePtr;

// The one function the application manager looks up in a module, under the
// name "CreateApp" with C linkage. The argument is the manager's launch data;
// the host passes null.
typedef CAppInterfacePtr (*tCreateAppFunction)(void* data);

#define APP_CREATE_FUNCTION_NAME "CreateApp"
