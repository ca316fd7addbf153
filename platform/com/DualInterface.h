#pragma once
#include "platform/com/DispatchTable.h"
#include "platform/com/Unknown.h"

#include <cstdint>
#include <string_view>

/* A dual interface declares each member once, in a list beside the
   interface; the C++ interface (its pure virtual functions), the DISPIDs,
   the overrides of the implementing class and the dispatch table for
   callers by name all follow from that one line. Adding a member touches
   its line in the list and its definition in the implementing class.

   // IWidget.h (in the namespace of its top folder: sorvex, kivkit, ...)
   #define IWIDGET_MEMBERS(X)                                                 \
       X(METHOD, 1, Resize, void, (std::int32_t width, std::int32_t height)) \
       X(PROPERTY, 2, Caption, std::string)                                  \
       X(GETTER, 3, Count, std::int32_t)                                     \
       X(METHOD, -550, Refresh, void, ())

   class IWidget : public com::IDispatch {
       VELMORA_DUAL_INTERFACE(IWIDGET_MEMBERS)
   protected:
       ~IWidget() = default;
   };
   VELMORA_DECLARE_IID(sorvex::IWidget, sorvex::IID_IWidget)   // at global scope

   // Widget.h
   class Widget final : public com::DispatchObject<Widget, IWidget> {
   public:
       VELMORA_DUAL_OVERRIDES(IWIDGET_MEMBERS)
   };

   // Widget.cpp: one definition per member, as for any override.
   void Widget::Resize(std::int32_t width, std::int32_t height) { ... }
   std::string Widget::get_Caption() { ... }
   void Widget::put_Caption(std::string value) { ... }

   That gives IWidget::DISPID_Resize (= 1) and the others, the C++ members
   Resize, get_Caption/put_Caption and get_Count in list order (the vtable
   order), and a dispatch table that DispatchObject builds by itself.

   Kinds of entries:
     X(METHOD, id, Name, Result, (parameters))   Result Name(parameters)
     X(PROPERTY, id, Name, Type)                 Type get_Name(), void put_Name(Type)
     X(GETTER, id, Name, Type)                   Type get_Name()
     X(HR_METHOD, id, Name, (parameters))        HRESULT Name(parameters); a trailing
                                                 pointer parameter is the result of a
                                                 call by name, a failed code its error
     X(HR_PROPERTY, id, Name, Type)              HRESULT get_Name(Type*), put_Name(Type)
     X(HR_GETTER, id, Name, Type)                HRESULT get_Name(Type*)
   The parameter and result types are those of DispatchTable.h: a non-const
   reference is a by-reference parameter, `const com::VARIANT&` and
   `com::SAFEARRAY*` receive what the caller passed (its own array), and
   com::AutomationBool reads a Boolean as automation Booleans are read. A
   type with a comma in it needs an alias. Comments inside the list are
   block comments: a line comment would swallow the line continuation.

   A class may take a member's calls by name differently from its C++
   callers by defining a member function dispatch_<Name> (dispatch_get_<Name>,
   dispatch_put_<Name> for properties), not overloaded: callers by name
   reach it with its own parameters, for instance a variant that may hold
   anything where C++ callers pass an object.

   The DISPIDs and the names of one interface must be unique (names without
   regard to case); the compiler checks it. An interface with a list derives
   from IDispatch or from an interface without a list. A class with further
   members for callers by name builds its own table (see DispatchObject.h). */
namespace com::dual {

enum Kind : uint8_t { METHOD, PROPERTY, GETTER, HR_METHOD, HR_PROPERTY, HR_GETTER };

// One entry of an interface's member list, for tests and tools.
struct Member {
    DISPID id;
    const char* name;
    Kind kind;
};

constexpr bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <size_t N>
constexpr bool membersAreDistinct(const Member (&members)[N]) {
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (members[i].id == members[j].id || sameNameIgnoringCase(members[i].name, members[j].name)) return false;
    return true;
}

} // namespace com::dual

// Inside the interface's class body.
#define VELMORA_DUAL_INTERFACE(LIST)                                                                                   \
public:                                                                                                                \
    enum Dispid : ::com::DISPID { LIST(VELMORA_DUAL_DISPID_) };                                                        \
    LIST(VELMORA_DUAL_PURE_)                                                                                           \
    static constexpr ::com::dual::Member dispatchMembers[] = {LIST(VELMORA_DUAL_ENTRY_)};                              \
    template <typename Self_, typename Table_>                                                                         \
    static void bindDispatch(Table_& table) {                                                                          \
        static_assert(::com::dual::membersAreDistinct(dispatchMembers), "two members share a DISPID or a name");       \
        LIST(VELMORA_DUAL_BIND_)                                                                                       \
    }

// Inside the body of the class that implements the interface.
#define VELMORA_DUAL_OVERRIDES(LIST) LIST(VELMORA_DUAL_OVERRIDE_)

// --- the expansions of one entry --------------------------------------------

#define VELMORA_DUAL_DISPID_(kind, id, Name, ...) DISPID_##Name = (id),
#define VELMORA_DUAL_ENTRY_(kind, id, Name, ...) ::com::dual::Member{(id), #Name, ::com::dual::kind},

#define VELMORA_DUAL_PURE_(kind, id, Name, ...) VELMORA_DUAL_DECLARE_##kind(Name, __VA_ARGS__, = 0)
#define VELMORA_DUAL_OVERRIDE_(kind, id, Name, ...) VELMORA_DUAL_DECLARE_##kind(Name, __VA_ARGS__, override)

#define VELMORA_DUAL_DECLARE_METHOD(Name, Result, Params, tail) virtual Result Name Params tail;
#define VELMORA_DUAL_DECLARE_PROPERTY(Name, Type, tail)                                                                \
    virtual Type get_##Name() tail;                                                                                    \
    virtual void put_##Name(Type value) tail;
#define VELMORA_DUAL_DECLARE_GETTER(Name, Type, tail) virtual Type get_##Name() tail;
#define VELMORA_DUAL_DECLARE_HR_METHOD(Name, Params, tail) virtual ::com::HRESULT Name Params tail;
#define VELMORA_DUAL_DECLARE_HR_PROPERTY(Name, Type, tail)                                                             \
    virtual ::com::HRESULT get_##Name(Type* result) tail;                                                              \
    virtual ::com::HRESULT put_##Name(Type value) tail;
#define VELMORA_DUAL_DECLARE_HR_GETTER(Name, Type, tail) virtual ::com::HRESULT get_##Name(Type* result) tail;

#define VELMORA_DUAL_BIND_(kind, id, Name, ...) VELMORA_DUAL_BIND_##kind(id, Name)
#define VELMORA_DUAL_BIND_METHOD(id, Name) VELMORA_DUAL_BIND_ONE_(method, method, id, Name, Name)
#define VELMORA_DUAL_BIND_PROPERTY(id, Name)                                                                           \
    VELMORA_DUAL_BIND_ONE_(get, get, id, Name, get_##Name)                                                             \
    VELMORA_DUAL_BIND_ONE_(put, put, id, Name, put_##Name)
#define VELMORA_DUAL_BIND_GETTER(id, Name) VELMORA_DUAL_BIND_ONE_(get, get, id, Name, get_##Name)
#define VELMORA_DUAL_BIND_HR_METHOD(id, Name) VELMORA_DUAL_BIND_ONE_(method, resultCodeMethod, id, Name, Name)
#define VELMORA_DUAL_BIND_HR_PROPERTY(id, Name)                                                                        \
    VELMORA_DUAL_BIND_ONE_(get, resultCodeGet, id, Name, get_##Name)                                                   \
    VELMORA_DUAL_BIND_ONE_(put, resultCodePut, id, Name, put_##Name)
#define VELMORA_DUAL_BIND_HR_GETTER(id, Name) VELMORA_DUAL_BIND_ONE_(get, resultCodeGet, id, Name, get_##Name)

// A dispatch_ function of the class, when it has one, takes the calls by name.
#define VELMORA_DUAL_BIND_ONE_(customBind, bind, id, Name, function)                                                   \
    if constexpr (requires { &Self_::dispatch_##function; })                                                           \
        table.customBind((id), #Name, &Self_::dispatch_##function);                                                    \
    else                                                                                                               \
        table.bind((id), #Name, &Self_::function);
