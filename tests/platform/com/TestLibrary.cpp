#include "TestLibrary.h"

#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"
#include "platform/com/LibraryFrame.h"

namespace {

class Greeter final : public com::DispatchObject<Greeter> {
public:
    Greeter() : events_(unknown(), {testlib::DIID_GreeterEvents}) {}

    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTableBuilder<Greeter>()
                                      .method(1, "Greet", &Greeter::Greet)
                                      .get(2, "Count", [](Greeter& g) { return g.count_; })
                                      .build();
        return table;
    }

    std::string Greet(const std::string& name) {
        ++count_;
        events_.fire(testlib::kGreeted, name, count_);
        return "Hello, " + name;
    }

protected:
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

VELMORA_DEFINE_LIBRARY(kClasses)
