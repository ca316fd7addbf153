#pragma once
// A script machine for tests: loads assembled classes, calls script objects
// by DISPID, and records every message box.
#include "ClassAssembler.h"
#include "common/BlockPool.h"
#include "kivkit/VM.h"
#include "platform/com/ComObject.h"
#include "platform/lang/MessageService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kivkittest {

class TestMachine {
public:
    TestMachine() : vm(com::makeObject<kivkit::VM>()) {}

    // Loads an image as LoadFile would after reading it.
    com::HRESULT load(const std::vector<uint8_t>& bytes) {
        auto* image = static_cast<uint8_t*>(common::BlockPoolAlloc(uint32_t(bytes.size())));
        if (!bytes.empty()) std::memcpy(image, bytes.data(), bytes.size());
        const com::HRESULT hr = vm->loadClassDefinition(image, uint32_t(bytes.size()));
        vm->bindAllEventHandlers();
        return hr;
    }
    com::HRESULT load(const ClassAssembler& cls) { return load(cls.bytes()); }

    com::ComPtr<com::IDispatch> create(const std::string& name) {
        return com::ComPtr<com::IDispatch>::attach(vm->CreateObjectByName(name, false));
    }

    // A class "T" with one method (DISPID 1) whose code the test writes.
    com::ComPtr<com::IDispatch> objectWith(const std::function<void(Code&)>& code, uint32_t memberArea = 64) {
        ClassAssembler cls("T");
        cls.memberArea(memberArea);
        code(cls.method("Run", 1));
        EXPECT_EQ(load(cls), com::S_OK);
        return create("T");
    }

    // Calls a method; the arguments in source order.
    com::Variant call(com::IDispatch* object, com::DISPID id, std::vector<com::Variant> args = {},
                      com::WORD flags = com::DISPATCH_METHOD) {
        std::vector<com::VARIANT> reversed;
        for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(*it);
        com::DISPID putId = com::DISPID_PROPERTYPUT;
        const bool put = flags & (com::DISPATCH_PROPERTYPUT | com::DISPATCH_PROPERTYPUTREF);
        com::DISPPARAMS params{reversed.data(), put ? &putId : nullptr, com::UINT(reversed.size()), put ? 1u : 0u};
        com::Variant result;
        lastResult = object->Invoke(id, com::IID_NULL, 0, flags, &params, &result, nullptr, nullptr);
        return result;
    }

    // A program of one method, run once: its result.
    com::Variant run(const std::function<void(Code&)>& code, std::vector<com::Variant> args = {}) {
        auto object = objectWith(code);
        if (!object) return {};
        return call(object.get(), 1, std::move(args));
    }

    std::string lastBox() const { return boxes.count() ? boxes.last().text : std::string(); }
    std::string lastCaption() const { return boxes.count() ? boxes.last().caption : std::string(); }

    // A file of the given bytes in the test program's own temporary folder,
    // which goes when the program ends.
    static std::string writeFile(const std::vector<uint8_t>& bytes, const std::string& name = "class.bin") {
        struct OwnFolder {
            std::filesystem::path path =
                std::filesystem::temp_directory_path() / ("kivkit-test-" + std::to_string(::getpid()));
            ~OwnFolder() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        };
        static const OwnFolder folder;
        std::filesystem::create_directories(folder.path);
        const auto path = folder.path / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    platform::RecordingMessageService boxes;
    com::ComPtr<kivkit::VM> vm;
    com::HRESULT lastResult = com::S_OK;
};

} // namespace kivkittest
