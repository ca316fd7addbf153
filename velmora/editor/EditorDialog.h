#pragma once
#include "platform/com/CallByName.h"
#include "velmora/editor/EditingContext.h"
#include "velmora/services/clsLanguageChange.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vl {

// One dialog of the dialog factory, driven by name as every dialog is: made
// with the current language and the values to show, shown modally, and
// read only when it reports success.
class EditorDialog {
public:
    EditorDialog(EditingWindow& window, const std::string& factoryMember) : dialog_(window.NewDialog(factoryMember)) {}

    template <typename... Args>
    void Constructor(Args&&... args) {
        com::callByName(dialog_.get(), "Constructor", gclsLanguageChange().GetLanguage(), std::forward<Args>(args)...);
    }
    // Shows the dialog modally; true when the user confirmed it.
    bool ShowModal() {
        com::callByName(dialog_.get(), "Show", int16_t(1));
        return get("Success").toBool();
    }
    com::Variant get(const char* member) { return com::callByName(dialog_.get(), member); }
    com::IDispatch* object() const { return dialog_.get(); }

private:
    com::ComPtr<com::IDispatch> dialog_;
};

} // namespace vl
