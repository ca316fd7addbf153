/*
 * Wraps a clsKeySigChange as a component object whose GetKeySigMacro forwards both key signatures
 * to it and returns its answer.
 */
#pragma once
#include "ravelle/RavelleInterfaces.h"
#include "ravelle/clsKeySigChange.h"

#include "platform/com/DispatchObject.h"

namespace ravelle {

class KeySigChangeComponent final : public com::DispatchObject<KeySigChangeComponent, _clsKeySigChange> {
public:
    std::string GetKeySigMacro(int32_t fromKeySig, int32_t toKeySig) override {
        return table_.GetKeySigMacro(fromKeySig, toKeySig);
    }

private:
    clsKeySigChange table_;
};

} // namespace ravelle
