/*
 * Holds the loaded script classes of one machine and the Global object they share. LoadFile reads
 * a class file into a pool block, loadClassDefinition checks and parses it and adds its ClassInfo
 * to the table, and bindAllEventHandlers then gives DISPIDs to event handler methods of every
 * class. Each class holds a reference to the machine and one to Global; put_Global swaps every
 * holder's reference before dropping the old ones.
 */
#include "kivkit/VM.h"

#include "common/BlockPool.h"
#include "kivkit/ScriptObject.h"
#include "platform/lang/MessageService.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kivkit {

using namespace com;

namespace {

const char* const kLoadCaption = "Virtual Machine Error";

void refuse(const std::string& text) { platform::msgBox(text, platform::MbOk, kLoadCaption); }

// Copies a table into a block of the pool; false when the pool gives none.
template <typename Row>
bool poolTable(const std::vector<Row>& rows, Row*& out) {
    // Null on an empty table or a failed block, so the caller can free every table pointer
    // whichever step failed.
    out = nullptr;
    if (rows.empty()) return true;
    out = static_cast<Row*>(common::BlockPoolAlloc(static_cast<uint32_t>(rows.size() * sizeof(Row))));
    if (!out) return false;
    std::memcpy(out, rows.data(), rows.size() * sizeof(Row));
    return true;
}

// The whole file in a block of the pool; null when it cannot be read.
uint8_t* readImage(const std::string& fileName, uint32_t& size, bool& tooLarge) {
    tooLarge = false;
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    uint8_t* image = nullptr;
    // A failed fstat or a file that is not regular gives null with tooLarge false.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (uint64_t(info.st_size) > kMaxClassFileSize) {
            tooLarge = true;
        } else {
            size = static_cast<uint32_t>(info.st_size);
            image = static_cast<uint8_t*>(common::BlockPoolAlloc(size));
            uint32_t done = 0;
            while (image && done < size) {
                const ssize_t got = ::read(fd, image + done, size - done);
                // An early end of file or a read error frees the block; short reads loop until the
                // whole size is read.
                if (got <= 0) {
                    common::BlockPoolFree(image);
                    image = nullptr;
                } else {
                    done += uint32_t(got);
                }
            }
        }
    }
    ::close(fd);
    return image;
}

} // namespace

VM::VM() {
    // The library's own pool, named here so that every program with a
    // machine links the library's pool.
    classes_ = static_cast<ClassInfo**>(common::libraryBlockPool().alloc(kMaxClasses * sizeof(ClassInfo*)));
}

VM::~VM() {
    if (global_) global_->Release();
    common::BlockPoolFree(classes_);
    memory_->release();
}

HRESULT VM::CreateObject(const std::string& Name, IDispatch** retVal) {
    if (!retVal) return E_POINTER;
    *retVal = CreateObjectByName(Name, false);
    return S_OK;
}

HRESULT VM::LoadFile(const std::string& FileName) {
    uint32_t size = 0;
    bool tooLarge = false;
    uint8_t* image = readImage(FileName, size, tooLarge);
    // The message is shown, then the null image makes the call answer E_FAIL.
    if (tooLarge) refuse("Bad class file: the file is larger than 16 MiB.\nOffset: 0");
    if (!image) return E_FAIL;
    const HRESULT hr = loadClassDefinition(image, size);
    // Binding runs after every load, failed or not, over all classes, so earlier classes can take
    // named values from the one just loaded.
    bindAllEventHandlers();
    return hr;
}

HRESULT VM::Test1() {
    bindAllEventHandlers();
    return S_OK;
}

HRESULT VM::get_Global(IDispatch** result) {
    if (!result) return E_POINTER;
    *result = global_;
    // The caller gets a reference of its own.
    if (global_) global_->AddRef();
    return S_OK;
}

HRESULT VM::put_Global(IDispatch* value) {
    // Every class takes the new object before any old one is let go, since
    // letting go may run script code that asks for Global.
    std::vector<IDispatch*> old;
    // One holder for the machine and one for each class.
    old.reserve(classCount_ + 1);
    if (value) value->AddRef();
    old.push_back(std::exchange(global_, value));
    for (ClassInfo* cls : classes()) {
        if (value) value->AddRef();
        old.push_back(std::exchange(cls->global, value));
    }
    for (IDispatch* object : old) {
        if (object) object->Release();
    }
    return S_OK;
}

IDispatch* VM::CreateObjectByName(std::string_view name, bool forceNew) {
    // Searched from the newest class back, with a case-sensitive comparison, so a later class of
    // the same name hides an earlier one.
    for (uint32_t i = classCount_; i-- > 0;) {
        ClassInfo* cls = classes_[i];
        if (name != cls->name) continue;
        // A global class answers the shared Global, which may be null, unless a new object is
        // forced.
        if (!forceNew && cls->isGlobal()) {
            if (global_) global_->AddRef();
            return global_;
        }
        // The new object comes with one reference, owned by the caller.
        return ScriptObject::create(cls);
    }
    return nullptr;
}

ClassInfo* VM::makeClassInfo(uint8_t* image, uint32_t size, const ClassFileContents& contents) {
    auto* cls = static_cast<ClassInfo*>(common::BlockPoolAlloc(sizeof(ClassInfo)));
    if (!cls) return nullptr;
    *cls = ClassInfo{image,          size,
                     contents.name,  contents.memberAreaSize,
                     contents.flags, nullptr,
                     this,           uint32_t(contents.methods.size()),
                     nullptr,        uint32_t(contents.namedValues.size()),
                     nullptr,        uint32_t(contents.eventBindings.size()),
                     nullptr};
    if (poolTable(contents.methods, cls->methods) && poolTable(contents.namedValues, cls->namedValues) &&
        poolTable(contents.eventBindings, cls->eventBindings))
        return cls;
    // Whatever tables were pooled are freed along with the ClassInfo block.
    common::BlockPoolFree(cls->methods);
    common::BlockPoolFree(cls->namedValues);
    common::BlockPoolFree(cls);
    return nullptr;
}

HRESULT VM::loadClassDefinition(uint8_t* image, uint32_t size) {
    const std::span<const uint8_t> bytes(image, size);
    ClassFileContents contents;
    HRESULT hr = E_FAIL;
    if (!classes_ || classCount_ >= kMaxClasses) {
        platform::msgBox("Maximum of class definitions reached.\nLuckily this is a solvable problem.", platform::MbOk,
                         "Serious Virtual Machine Error");
    } else if (!hasKnownSignature(bytes)) {
        refuse("Bad file or unsupported VM-version.\nOnly support for version 0.3 and 0.4");
    } else if (auto fault = readClassFile(bytes, contents)) {
        refuse("Bad class file: " + fault->reason + ".\nOffset: " + std::to_string(fault->offset));
    } else if (ClassInfo* cls = makeClassInfo(image, size, contents)) {
        // The new class takes its own reference to the Global in force.
        cls->global = global_;
        if (global_) global_->AddRef();
        AddRef(); // for the class: a machine with classes lives as long as they do
        classes_[classCount_++] = cls;
        if (cls->isGlobal()) {
            // Made while the old Global is still in force, then published.
            IDispatch* made = CreateObjectByName(cls->name, true);
            put_Global(made);
            if (made) made->Release();
        }
        return S_OK;
    }
    // On failure the image is freed here; a loaded class keeps its image until
    // unloadClassesForTesting frees it.
    common::BlockPoolFree(image);
    return hr;
}

void VM::unloadClassesForTesting() {
    // Global is let go first, so any termination code it runs still finds the classes.
    put_Global(nullptr);
    // The count is zeroed before the blocks go, so the table reads as empty from then on.
    const uint32_t count = std::exchange(classCount_, 0);
    for (uint32_t i = 0; i < count; ++i) {
        ClassInfo* cls = classes_[i];
        common::BlockPoolFree(cls->methods);
        common::BlockPoolFree(cls->namedValues);
        common::BlockPoolFree(cls->eventBindings);
        common::BlockPoolFree(const_cast<uint8_t*>(cls->image));
        common::BlockPoolFree(cls);
    }
    // One machine Release for each class, matching the AddRef of loadClassDefinition; the last may
    // destroy the machine, so it comes after everything else.
    for (uint32_t i = 0; i < count; ++i) Release();
}

void VM::bindAllEventHandlers() {
    for (ClassInfo* cls : classes()) {
        for (const EventBindingRow& binding : cls->eventBindingTable()) bindEventHandler(*cls, binding);
    }
}

void VM::bindEventHandler(ClassInfo& cls, const EventBindingRow& binding) {
    const std::string prefix = std::string(binding.memberName) + "_";
    // A method named memberName, an underscore and an event name gets the event's named value plus
    // the binding's value: with memberName "Sock", method "Sock_Connect" looks up "Connect" in the
    // binding's class, and a named value of 100 with a binding value of 5 gives DISPID 105.
    for (MethodRow& method : cls.methodTable()) {
        const std::string_view name(method.name);
        // A name that is only the prefix, or shorter, is skipped, and the prefix is compared
        // ignoring case.
        if (name.size() <= prefix.size() || !equalsIgnoringCase(name.substr(0, prefix.size()), prefix)) continue;
        const uint32_t base = findNamedValue(binding.className, name.substr(prefix.size()));
        method.dispid = static_cast<DISPID>(base + binding.value);
    }
}

uint32_t VM::findNamedValue(std::string_view className, std::string_view name) const {
    for (const ClassInfo* cls : classes()) {
        // Every class whose name matches is searched in load order, and the first matching named
        // value in any of them is answered.
        if (!equalsIgnoringCase(std::string_view(cls->name), className)) continue;
        for (const NamedValueRow& row : cls->namedValueTable()) {
            if (equalsIgnoringCase(std::string_view(row.name), name)) return row.value;
        }
    }
    return UINT32_MAX; // -1: an unmatched handler gets the binding's value less one
}

} // namespace kivkit
