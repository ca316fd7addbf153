#pragma once
#include <functional>
#include <memory>

#include "platform/lang/RuntimeError.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

namespace vl::test {

inline int errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

// A chord bound to a flag of its own, so that flag-raising setters work.
inline std::shared_ptr<clsAccoord> boundChord(std::shared_ptr<clsSyncMaatChange> flag = nullptr) {
    auto chord = std::make_shared<clsAccoord>();
    chord->Constructor(flag ? flag : std::make_shared<clsSyncMaatChange>());
    return chord;
}

// A measure bound to a fresh bar flag.
inline std::shared_ptr<clsMaat> boundMeasure() {
    auto maat = std::make_shared<clsMaat>();
    maat->Constructor(std::make_shared<clsSyncMaatChange>());
    return maat;
}

inline std::shared_ptr<clsAccoord> addChord(clsMaat& maat, int32_t duration, int32_t signNr = -1) {
    auto chord = std::make_shared<clsAccoord>();
    maat.AddAccoord(chord);
    chord->Duration(duration);
    chord->SignNr(signNr);
    return chord;
}

// A bar of the given number of staves.
inline std::shared_ptr<clsSyncMaat> barWithStaves(int32_t staves) {
    auto bar = std::make_shared<clsSyncMaat>();
    bar->MustHaveMatenCount(staves * clsSyncMaat::kVoicesPerStaff);
    return bar;
}

} // namespace vl::test
