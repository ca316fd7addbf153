#pragma once
#include "platform/com/ComObject.h"
#include "platform/com/HResult.h"
#include "platform/com/Variant.h"
#include "platform/lang/CodePage.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vl::test {

// A dialog of the dialog factory as a test scripts it: it answers Success
// and its own members by name with the values given, and records what the
// editor constructed it with and whether it was shown.
class ScriptedDialog final : public com::ComObject<com::IDispatch> {
public:
    ScriptedDialog(bool success, std::map<std::string, com::Variant> answers)
        : success_(success), answers_(std::move(answers)) {}

    std::vector<com::Variant> constructed; // the Constructor's arguments in order
    bool shown = false;
    int centred = 0;
    // Runs while the dialog is shown, as the event loop of a modal dialog.
    std::function<void()> whileShown;

    com::HRESULT GetTypeInfoCount(com::UINT* count) override {
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** info) override {
        *info = nullptr;
        return com::E_NOTIMPL;
    }
    com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR* names, com::UINT count, com::LCID,
                               com::DISPID* ids) override {
        for (com::UINT i = 0; i < count; ++i) {
            const std::string name = lower(platform::utf16ToUtf8(names[i]));
            auto known = std::find(names_.begin(), names_.end(), name);
            if (known == names_.end()) {
                bool answered = false;
                for (const auto& [member, value] : answers_) answered = answered || lower(member) == name;
                if (!answered) return com::DISP_E_UNKNOWNNAME;
                names_.push_back(name);
                known = names_.end() - 1;
            }
            ids[i] = com::DISPID(known - names_.begin()) + 1;
        }
        return com::S_OK;
    }
    com::HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS* params,
                        com::VARIANT* result, com::EXCEPINFO*, com::UINT*) override {
        const std::string& name = names_.at(size_t(id - 1));
        if (name == "constructor") {
            // Arguments may come by reference to the caller's variables.
            for (com::UINT i = params->cArgs; i > 0; --i) {
                com::Variant value;
                com::VariantCopyInd(&value, &params->rgvarg[i - 1]);
                constructed.push_back(std::move(value));
            }
        } else if (name == "show") {
            shown = true;
            if (whileShown) whileShown();
        } else if (name == "center") {
            ++centred;
        } else if (result) {
            const com::Variant answer = name == "success" ? com::Variant(success_) : answerOf(name);
            com::VariantCopy(result, &answer);
        }
        return com::S_OK;
    }

private:
    static std::string lower(std::string text) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    com::Variant answerOf(const std::string& name) const {
        for (const auto& [member, value] : answers_)
            if (lower(member) == name) return value;
        return {};
    }

    bool success_;
    std::map<std::string, com::Variant> answers_;
    std::vector<std::string> names_ = {"constructor", "show", "success", "center"};
};

} // namespace vl::test
