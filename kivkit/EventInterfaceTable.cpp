#include "kivkit/EventInterfaceTable.h"

#include <algorithm>
#include <vector>

namespace kivkit {

namespace {
// The library's objects all live on one thread, so the table needs no lock.
std::vector<com::IID>& table() {
    static std::vector<com::IID> registered;
    return registered;
}
} // namespace

void registerEventInterface(const com::IID& iid) {
    if (!isEventInterface(iid)) table().push_back(iid);
}

bool isEventInterface(const com::IID& iid) { return std::find(table().begin(), table().end(), iid) != table().end(); }

} // namespace kivkit
