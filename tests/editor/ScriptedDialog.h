#pragma once
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComObject.h"
#include "platform/com/HResult.h"
#include "platform/com/Variant.h"
#include "platform/lang/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vl::test {

// An object driven by name only, with no type information to give.
class UntypedDispatch : public com::ComObject<com::IDispatch> {
public:
    com::HRESULT GetTypeInfoCount(com::UINT* count) override {
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** info) override {
        *info = nullptr;
        return com::E_NOTIMPL;
    }
};

// A dialog of the dialog factory as a test scripts it: it answers Success
// and its own members by name with the values given, and records what the
// editor constructed it with and whether it was shown.
class ScriptedDialog final : public UntypedDispatch {
public:
    ScriptedDialog(bool success, std::map<std::string, com::Variant> answers)
        : success_(success), answers_(std::move(answers)) {}

    std::vector<com::Variant> constructed; // the Constructor's arguments in order
    bool shown = false;
    int centred = 0;
    // Runs while the dialog is shown, as the event loop of a modal dialog.
    std::function<void()> whileShown;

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

// The dialogs a test queued for each factory member ("FORMCC", ...), handed
// out in order; a dialog nobody queued fails the test and answers Cancel.
class DialogScript {
public:
    ScriptedDialog& queue(const std::string& member, bool success, std::map<std::string, com::Variant> answers = {}) {
        kept_.push_back(com::makeObject<ScriptedDialog>(success, std::move(answers)));
        waiting_[member].push_back(kept_.back());
        return *kept_.back();
    }

    com::ComPtr<com::IDispatch> next(const std::string& member) {
        auto& waiting = waiting_[member];
        if (waiting.empty()) {
            ADD_FAILURE() << "no dialog scripted for " << member;
            return com::ComPtr<com::IDispatch>(
                com::makeObject<ScriptedDialog>(false, std::map<std::string, com::Variant>{}).get());
        }
        com::ComPtr<com::IDispatch> dialog(waiting.front().get());
        waiting.pop_front();
        return dialog;
    }

private:
    std::map<std::string, std::deque<com::ComPtr<ScriptedDialog>>> waiting_;
    std::vector<com::ComPtr<ScriptedDialog>> kept_; // for the test to read after use
};

// The program's dialog factory replaced, while alive, by one that hands out
// the dialogs of a script: whatever asks the factory for a dialog by
// member name gets the script's next dialog for that member.
class ScriptedDialogFactory {
public:
    explicit ScriptedDialogFactory(const char* progId)
        : info_{kClsid, progId, "Velmora.ScriptedDialogFactory", "scripted dialog factory", &create} {
        current() = &script;
        com::registerClass(info_);
    }
    ~ScriptedDialogFactory() {
        com::unregisterClass(kClsid);
        current() = nullptr;
    }
    ScriptedDialogFactory(const ScriptedDialogFactory&) = delete;
    ScriptedDialogFactory& operator=(const ScriptedDialogFactory&) = delete;

    DialogScript script;

private:
    // Every member name is a dialog of the script.
    class Factory final : public UntypedDispatch {
    public:
        com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR* names, com::UINT count, com::LCID,
                                   com::DISPID* ids) override {
            for (com::UINT i = 0; i < count; ++i) {
                members_.push_back(platform::utf16ToUtf8(names[i]));
                ids[i] = com::DISPID(members_.size());
            }
            return com::S_OK;
        }
        com::HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT* result,
                            com::EXCEPINFO*, com::UINT*) override {
            if (id < 1 || size_t(id) > members_.size() || !current()) return com::DISP_E_MEMBERNOTFOUND;
            const com::ComPtr<com::IDispatch> dialog = current()->next(members_[size_t(id - 1)]);
            if (result) {
                const com::Variant answer(dialog.get());
                com::VariantCopy(result, &answer);
            }
            return com::S_OK;
        }

    private:
        std::vector<std::string> members_;
    };

    static DialogScript*& current() {
        static DialogScript* script = nullptr;
        return script;
    }
    static com::HRESULT create(com::REFIID riid, void** object) { return com::createObjectOf<Factory>(riid, object); }

    // {7D3A9E52-1C86-4B0F-A2E4-5B9C0D1E6F73}
    static constexpr com::CLSID kClsid = {0x7D3A9E52, 0x1C86, 0x4B0F, {0xA2, 0xE4, 0x5B, 0x9C, 0x0D, 0x1E, 0x6F, 0x73}};
    com::ClassInfo info_;
};

} // namespace vl::test
