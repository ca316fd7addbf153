#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/ComObject.h"
#include "platform/com/DispatchTable.h"
#include "platform/ui/QtApplication.h"

#include <memory>

// A dialog as the factory hands it out: an untyped object that owns its
// window and answers its members by name from the form's table, declared
// in the form as
//     static const com::DispatchTable& dispatchTable();
// The window lives as long as the object.
namespace ravelle::dialogs {

// Members every dialog answers, with the DISPIDs they have in every table;
// a form numbers its own members from kFirstOwnDispid.
inline constexpr com::DISPID kDispidConstructor = 1;
inline constexpr com::DISPID kDispidShow = 2;
inline constexpr com::DISPID kDispidSuccess = 3;
inline constexpr com::DISPID kFirstOwnDispid = 10;

// Starts a form's table with Show.
template <typename Form>
com::DispatchTableBuilder<Form> showMember() {
    com::DispatchTableBuilder<Form> builder;
    builder.method(kDispidShow, "Show", [](Form& form, std::optional<int16_t> mode) { form.Show(mode); });
    return builder;
}

// Starts a form's table with Show and the public Success flag.
template <typename Form>
com::DispatchTableBuilder<Form> protocolMembers() {
    auto builder = showMember<Form>();
    builder.property(
        kDispidSuccess, "Success", [](Form& form) { return form.Success; },
        [](Form& form, bool value) { form.Success = value; });
    return builder;
}

template <typename Form>
class DialogObject final : public com::ComObject<com::IDispatch> {
public:
    DialogObject() : form_((platform::ui::ensureApplication(), std::make_unique<Form>())) {}

    Form& form() { return *form_; }

    com::HRESULT GetTypeInfoCount(com::UINT* count) override {
        if (!count) return com::E_POINTER;
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** info) override {
        if (info) *info = nullptr;
        return com::E_NOTIMPL;
    }
    com::HRESULT GetIDsOfNames(com::REFIID riid, com::LPOLESTR* names, com::UINT count, com::LCID,
                               com::DISPID* ids) override {
        return Form::dispatchTable().getIDsOfNames(riid, names, count, ids);
    }
    com::HRESULT Invoke(com::DISPID id, com::REFIID riid, com::LCID, com::WORD flags, com::DISPPARAMS* params,
                        com::VARIANT* result, com::EXCEPINFO* excepInfo, com::UINT* argErr) override {
        return Form::dispatchTable().invoke(form_.get(), id, riid, flags, params, result, excepInfo, argErr);
    }

private:
    std::unique_ptr<Form> form_;
};

// A new dialog object of a form, holding its first reference.
template <typename Form>
com::ComPtr<com::IDispatch> newDialog() {
    return com::ComPtr<com::IDispatch>::attach(new DialogObject<Form>());
}

} // namespace ravelle::dialogs
