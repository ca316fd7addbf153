#include "common/ComDebugLogger.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComPtr.h"
#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"

#include <string>

namespace common {

namespace {

// Texts that the code page cannot hold are sent with '?' in their place: a
// debug record is never worth failing the operation that writes it.
std::string toLogText(std::string_view utf8) {
    try {
        return platform::toCodePage(utf8);
    } catch (const platform::RuntimeError&) {
        std::string text;
        for (const char c : utf8) text += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return text;
    }
}

class ComDebugLogger : public DebugLogger {
public:
    explicit ComDebugLogger(com::ComPtr<ILoggerComponent> component) : component_(std::move(component)) {}

    void open(std::string_view fileName) override { component_->OpenLog(toLogText(fileName).c_str()); }

    // The object is named by its tag text, never by its address.
    void text(std::string_view objectTag, std::string_view className, std::string_view text) override {
        const std::string tag = toLogText(objectTag);
        component_->TextRecord(tag.c_str(), toLogText(className).c_str(), toLogText(text).c_str());
    }

    void value(std::int32_t value, std::string_view separator, std::string_view tag) override {
        component_->ValueRecord(value, toLogText(separator).c_str(), toLogText(tag).c_str());
    }

private:
    com::ComPtr<ILoggerComponent> component_;
};

} // namespace

std::unique_ptr<DebugLogger> createInstalledLogger() {
    if (!com::registeredLibraryOf(kLoggerClsid)) return nullptr; // not installed
    com::ComPtr<com::IClassFactory> factory;
    if (com::failed(com::getClassObject(kLoggerClsid, com::IID_IClassFactory, factory.putVoid())) || !factory) {
        return nullptr;
    }
    com::ComPtr<ILoggerComponent> component;
    if (com::failed(factory->CreateInstance(nullptr, kLoggerIid, component.putVoid())) || !component) {
        return nullptr;
    }
    return std::make_unique<ComDebugLogger>(std::move(component));
}

void DebugLogOpenInstalled() {
    DebugLogSetCreator(createInstalledLogger);
    DebugLogOpen();
}

} // namespace common
