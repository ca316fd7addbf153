/*
 * Builds, once, the name table that lets late-bound callers reach GetKeySigMacro as dispatch id 1,
 * with both key signatures passed through unchanged.
 */
#include "ravelle/library/KeySigChangeComponent.h"

namespace ravelle {

const com::DispatchTable& KeySigChangeComponent::dispatchTable() {
    static const auto table =
        com::DispatchTableBuilder<KeySigChangeComponent>()
            .method(1, "GetKeySigMacro",
                    [](KeySigChangeComponent& c, const int32_t& fromKeySig, const int32_t& toKeySig) {
                        return c.GetKeySigMacro(fromKeySig, toKeySig);
                    })
            .build();
    return table;
}

} // namespace ravelle
