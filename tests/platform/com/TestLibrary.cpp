/*
 * Builds the component library that LibraryFrameTest loads, with one class, Greeter, which has the
 * members Greet, Count and AskHost and a GreeterEvents source. While the library loads,
 * ProbeAtLoad creates the host's HostProbe object if the registry names that class, and keeps it
 * in a function-local static. releaseProbe drops that object and is handed to the library
 * definition along with the class list.
 */
#include "TestLibrary.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"
#include "platform/com/LibraryFrame.h"

namespace {

// A class of the host, when the registry store names it, made while the
// library loads, as a library that opens its logger at load does.
com::ComPtr<com::IDispatch>& hostProbe() {
    // A function-local static is set up on first use, so it exists when ProbeAtLoad's constructor
    // runs during static initialisation.
    static com::ComPtr<com::IDispatch> probe;
    return probe;
}

struct ProbeAtLoad {
    ProbeAtLoad() {
        // Nothing is created when the registry holds no entry for the class, as in the tests that
        // do not write one.
        if (!com::registeredLibraryOf(testlib::CLSID_HostProbe)) return;
        com::ComPtr<com::IClassFactory> factory;
        if (com::failed(com::getClassObject(testlib::CLSID_HostProbe, com::IID_IClassFactory, factory.putVoid())))
            return;
        factory->CreateInstance(nullptr, com::IID_IDispatch, hostProbe().putVoid());
    }
};
const ProbeAtLoad probeAtLoad;

void releaseProbe() { hostProbe().reset(); }

class Greeter final : public com::DispatchObject<Greeter> {
public:
    // events_ is given the object's own IUnknown and the one events interface it serves.
    Greeter() : events_(unknown(), {testlib::DIID_GreeterEvents}) {}

    static const com::DispatchTable& dispatchTable() {
        static const auto table =
            com::DispatchTableBuilder<Greeter>()
                .method(1, "Greet", &Greeter::Greet)
                .get(2, "Count", [](Greeter& g) { return g.count_; })
                .method(3, "AskHost",
                        [](Greeter&) {
                            const auto& probe = hostProbe();
                            // With no probe made at load, AskHost answers an empty string.
                            return probe ? com::callByName(probe.get(), "Answer").toString() : std::string();
                        })
                .build();
        return table;
    }

    std::string Greet(const std::string& name) {
        // The count rises before the event fires, so the first greeting fires with count 1.
        ++count_;
        events_.fire(testlib::kGreeted, name, count_);
        return "Hello, " + name;
    }

protected:
    // Interfaces the base class does not answer are looked up in events_.
    void* queryExtraInterface(com::REFIID riid) override { return events_.queryInterface(riid); }

private:
    com::EventSource events_;
    int32_t count_ = 0;
};

const com::ClassInfo kClasses[] = {
    {testlib::CLSID_Greeter, "VelmoraTest.Greeter.1", "VelmoraTest.Greeter", "Greeter Class",
     &com::createObjectOf<Greeter>},
};

} // namespace

VELMORA_DEFINE_LIBRARY_WITH_UNLOAD(kClasses, releaseProbe)
