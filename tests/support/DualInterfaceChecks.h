#pragma once
#include "platform/com/DualInterface.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace testsupport {

// Every member listed for Interface is found by its name, in any case, with
// its DISPID, and Invoke reaches it for each kind of call its entry says.
// The calls carry one argument too many for any member, so Invoke answers
// the parameter-count error and nothing is really called.
template <typename Interface>
void expectEveryListedMemberAnswers(com::IDispatch* object) {
    std::vector<com::Variant> tooMany(64);
    for (const com::dual::Member& member : Interface::dispatchMembers) {
        std::string lower = member.name;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        std::u16string wide(lower.begin(), lower.end());
        com::LPOLESTR names[] = {wide.data()};
        com::DISPID id = 0;
        EXPECT_EQ(object->GetIDsOfNames(com::IID_NULL, names, 1, 0, &id), com::S_OK) << member.name;
        EXPECT_EQ(id, member.id) << member.name;

        std::vector<com::WORD> kinds;
        switch (member.kind) {
        case com::dual::METHOD:
        case com::dual::HR_METHOD: kinds = {com::DISPATCH_METHOD}; break;
        case com::dual::GETTER:
        case com::dual::HR_GETTER: kinds = {com::DISPATCH_PROPERTYGET}; break;
        default: kinds = {com::DISPATCH_PROPERTYGET, com::DISPATCH_PROPERTYPUT}; break;
        }
        for (com::WORD kind : kinds) {
            com::DISPID put = com::DISPID_PROPERTYPUT;
            const bool isPut = kind == com::DISPATCH_PROPERTYPUT;
            com::DISPPARAMS params{tooMany.data(), isPut ? &put : nullptr, static_cast<com::UINT>(tooMany.size()),
                                   isPut ? 1u : 0u};
            com::Variant result;
            EXPECT_EQ(object->Invoke(member.id, com::IID_NULL, 0, kind, &params, &result, nullptr, nullptr),
                      com::DISP_E_BADPARAMCOUNT)
                << member.name << " kind " << kind;
        }
    }
}

} // namespace testsupport
