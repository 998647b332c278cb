#pragma once
// Object is the root of every engine object that lives in a scene, carries a render
// state, holds a GPU resource or drives behaviour. It gives each object a unique id,
// a list of attached controllers and a run-time type, and hands out shared pointers to
// itself. Objects are created with `new` and owned through boost::shared_ptr.
//
// Run-time types. Every class with its own record uses one macro in its class body and
// one in its .cpp, naming the parent record the engine's type table gives (which may
// differ from the C++ base):
//
//     // Node.h                                  // Node.cpp
//     class Node : public Spatial                namespace Vandrel {
//     {                                          VANDREL_RUNTIME_TYPE_DEFINE(Node, Spatial)
//         VANDREL_RUNTIME_TYPE(Node)             }
//     public:
//         ...
//     };
//
// VANDREL_RUNTIME_TYPE(C) declares `static const Rtti RuntimeType`, overrides
// `getType()` and adds a non-virtual `getSharedPointer()` returning boost::shared_ptr<C>;
// it leaves the class body in `public:` access. VANDREL_RUNTIME_TYPE_DEFINE(C, Parent)
// defines the record named "Vandrel.C" with Parent's record as parent; write it inside
// namespace Vandrel. A class without a record of its own uses neither and reports its
// base's record.

#include "Vandrel/Foundation/Rtti.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#define VANDREL_RUNTIME_TYPE(Class)                                                                                    \
public:                                                                                                                \
    static const ::Vandrel::Rtti RuntimeType;                                                                          \
    const ::Vandrel::Rtti& getType() const override { return RuntimeType; }                                            \
    boost::shared_ptr<Class> getSharedPointer() { return boost::dynamic_pointer_cast<Class>(this->shared_from_this()); }

#define VANDREL_RUNTIME_TYPE_DEFINE(Class, Parent)                                                                     \
    const ::Vandrel::Rtti Class::RuntimeType("Vandrel." #Class, &Parent::RuntimeType);

namespace Vandrel
{

class Controller;
class Object;
typedef boost::shared_ptr<Controller> ControllerPtr;
typedef boost::shared_ptr<Object> ObjectPtr;

class Object : public boost::enable_shared_from_this<Object>
{
public:
    static const Rtti RuntimeType;

    Object();
    virtual ~Object();

    // Copying would duplicate the id and leave controllers pointing at the original.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const Rtti& getType() const { return RuntimeType; }
    bool isDerived(const Rtti& type) const { return getType().isDerived(type); }

    // Throws boost::bad_weak_ptr when no shared pointer owns the object.
    ObjectPtr getSharedPointer() { return shared_from_this(); }

    std::uint32_t getId() const { return id; }
    // What scripts and tools call the object: a picture, character or button name; may be empty.
    const std::string& getName() const { return name; }
    void setName(const std::string& value) { name = value; }

    // Attaches a controller; fatal for a controller object, an empty pointer or a
    // controller that a living object holds, this one included: detach it first.
    void addController(ControllerPtr controller);
    // Detaches the first entry that is this controller; others keep their order.
    void removeController(ControllerPtr controller);
    void removeAllControllers();
    ControllerPtr getController(int i) const;
    int getControllerQuantity() const { return static_cast<int>(controllers.size()); }

    // Updates every controller in order; one added during the walk is updated too.
    void updateControllers(unsigned ms);
    void stopAllControllers();

protected:
    std::vector<ControllerPtr> controllers;
    std::string name;
    std::uint32_t id;

private:
    // Objects are built on loader threads and the frame thread at once.
    static std::atomic<std::uint32_t> nextID;
};

} // namespace Vandrel
