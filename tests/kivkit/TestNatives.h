/*
 * Each class builds its dispatch table once, in a function-local static, from lambdas that take
 * the object first and the call's arguments after. Tests then read the public fields (values,
 * value, events) directly to see what a script or an Invoke did. Source passes the object's own
 * unknown and its one event interface to its EventSource, and forwards interface queries to it, so
 * an Advise aimed at a Source reaches that event source.
 */
#pragma once
// Native objects that test scripts call: a recorder of values, a small
// calculator with a property, and an event source.
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"

#include <vector>

namespace kivkittest {

// {5E0B4C7A-1D2B-4C51-9E07-3A7C2F4B9D10}
inline constexpr com::IID DIID_TestEvents = {
    0x5E0B4C7A, 0x1D2B, 0x4C51, {0x9E, 0x07, 0x3A, 0x7C, 0x2F, 0x4B, 0x9D, 0x10}};

// Record appends each argument in call order, so a test checks both how many calls arrived and
// what each carried.
class Recorder final : public com::DispatchObject<Recorder> {
public:
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTableBuilder<Recorder>()
                                      .method(1, "Record", [](Recorder& r, com::Variant v) { r.values.push_back(v); })
                                      .build();
        return table;
    }
    std::vector<com::Variant> values;
};

class Calculator final : public com::DispatchObject<Calculator> {
public:
    static const com::DispatchTable& dispatchTable() {
        // Digits and Store both give a * 10 + b, so Digits(1, 2) = 12 while Digits(2, 1) = 21, and
        // the result shows the argument order. Store writes that number into value instead of
        // returning it. Fail is a raw entry that returns E_NOTIMPL without reading any argument.
        static const auto table =
            com::DispatchTableBuilder<Calculator>()
                .method(1, "Echo", [](Calculator&, com::Variant v) { return v; })
                .method(2, "Digits", [](Calculator&, int32_t a, int32_t b) { return a * 10 + b; })
                .property(
                    3, "Value", [](Calculator& c) { return c.value; }, [](Calculator& c, int32_t v) { c.value = v; })
                .method(5, "Store", [](Calculator& c, int32_t a, int32_t b) { c.value = a * 10 + b; })
                .raw(4, "Fail", com::KindMethod, 0, 0, [](Calculator&, com::Invocation&) { return com::E_NOTIMPL; })
                .build();
        return table;
    }
    int32_t value = 0;
};

class Source final : public com::DispatchObject<Source> {
public:
    // The event source is given this object's unknown and the single interface DIID_TestEvents
    // that it can raise.
    Source() : events(unknown(), {DIID_TestEvents}) {}
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTableBuilder<Source>().build();
        return table;
    }
    com::EventSource events;

protected:
    // Interface queries go on to the event source, so a connection-point Advise finds one here.
    // Calculator has no such forwarding, and Advise on it fails.
    void* queryExtraInterface(com::REFIID riid) override { return events.queryInterface(riid); }
};

} // namespace kivkittest
