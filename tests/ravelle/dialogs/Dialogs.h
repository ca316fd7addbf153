#pragma once
#include "DialogTest.h"

// Each dialog of the factory with the form it makes and a typical call of
// its Constructor, for tests that treat every dialog alike.
namespace ravelle::dialogs::test {

struct DialogKind {
    const char* member; // of the factory
    const char* form;
    std::function<void(IDispatch*, const char* language)> construct;
};

const std::vector<DialogKind>& dialogKinds();

} // namespace ravelle::dialogs::test
