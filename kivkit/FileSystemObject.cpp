/*
 * Implements the FileSystemObject methods over InputFile and AppendFile. Copies run through
 * copyBytes, which pulls 64 KiB blocks from a positioned InputFile and hands them to a writer
 * callback: saveCopy feeds an atomic file writer that is committed only after the last block,
 * while appends write straight to an AppendFile. The variant helpers move the 16 raw bytes of a
 * VARIANT in and out, and TypeName asks an object for its name through IDispatch.
 */
#include "kivkit/FileSystemObject.h"

#include "kivkit/FileStreams.h"
#include "kivkit/VariantOps.h"
#include "platform/com/Bstr.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/AtomicFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace kivkit {

using namespace com;

namespace {

constexpr size_t kCopyBlock = 64 * 1024;
// Passed as the count to mean copying until the source ends.
constexpr int64_t kToTheEnd = std::numeric_limits<int64_t>::max();

// Copies up to count bytes of source from its position through a writer.
// False on a read error.
template <typename Sink>
bool copyBytes(InputFile& source, int64_t count, Sink&& sink) {
    char block[kCopyBlock];
    while (count > 0) {
        const ssize_t got = source.read(block, size_t(std::min<int64_t>(count, kCopyBlock)));
        if (got < 0) return false;
        // Reaching the end of the file before count is a short copy, not a failure;
        // CopyFileSelection relies on this for ranges that run past the end.
        if (got == 0) return true;
        if (!sink(block, size_t(got))) return false;
        count -= got;
    }
    return true;
}

// Saves up to count bytes of source as destination. The old destination
// is replaced only once every byte is written, so a failure leaves it whole.
bool saveCopy(InputFile& source, const std::string& destination, bool overwrite, int64_t count) {
    // pathExists uses lstat, so even a dangling link at the destination blocks a copy without
    // Overwrite.
    if (!overwrite && pathExists(destination)) return false;
    try {
        platform::AtomicFileWriter writer;
        writer.open(destination);
        if (!copyBytes(source, count, [&](const char* bytes, size_t n) {
                writer.write(bytes, n);
                return true;
            }))
            return false;
        writer.commit();
        return true;
    } catch (const platform::RuntimeError&) {
        return false; // the destination could not be made or written
    }
}

bool appendBytes(const std::string& destination, const void* bytes, size_t count) {
    AppendFile file(destination);
    return file.isOpen() && file.write(bytes, count);
}

} // namespace

bool FileSystemObject::CopyFile(const std::string& SourceFile, const std::string& DestFile, AutomationBool Overwrite) {
    InputFile source(SourceFile);
    return source.isOpen() && saveCopy(source, DestFile, Overwrite, kToTheEnd);
}

bool FileSystemObject::FileExist(const std::string& FileName) { return isReadableFile(FileName); }

bool FileSystemObject::CopyFileSelection(const std::string& SourceFile, const std::string& DestFile,
                                         AutomationBool Overwrite, int32_t SourceFilePos, int32_t CopyLen) {
    // A negative length is refused, while a length of 0 copies nothing and saves an empty
    // DestFile; a negative SourceFilePos fails in seek.
    if (CopyLen < 0) return false;
    InputFile source(SourceFile);
    return source.isOpen() && source.seek(SourceFilePos) && saveCopy(source, DestFile, Overwrite, CopyLen);
}

int32_t FileSystemObject::FindInFile(const std::string& SourceFile, const std::string& FindWhat, int32_t Startpos) {
    const int64_t found = findInFile(SourceFile, FindWhat, Startpos);
    // A match beyond what a Long can hold cannot be told to the caller.
    return found <= std::numeric_limits<int32_t>::max() ? int32_t(found) : -1;
}

bool FileSystemObject::AppendFileToFile(const std::string& SourceFile, const std::string& DestFile) {
    InputFile source(SourceFile);
    if (!source.isOpen()) return false;
    AppendFile destination(DestFile);
    if (!destination.isOpen()) return false;
    // A file appended to itself gets what it held at the start, once.
    const bool sameFile = source.device() == destination.device() && source.inode() == destination.inode();
    // Without the size limit, the source would go on reading the bytes just appended to it.
    return copyBytes(source, sameFile ? source.size() : kToTheEnd,
                     [&](const char* bytes, size_t n) { return destination.write(bytes, n); });
}

bool FileSystemObject::AppendStringToFile(const std::string& Contents, const std::string& DestFile) {
    return appendBytes(DestFile, Contents.data(), Contents.size());
}

bool FileSystemObject::CreateDirectory(const std::string& newDir) { return ::mkdir(newDir.c_str(), 0777) == 0; }

bool FileSystemObject::AppendByteToFile(int32_t Contents, const std::string& DestFile) {
    // Only the low eight bits are kept: 0x1FF appends 0xFF.
    const auto byte = static_cast<uint8_t>(Contents & 0xFF);
    return appendBytes(DestFile, &byte, 1);
}

HRESULT FileSystemObject::GetByteFromVariant(const VARIANT& v, int32_t bytenr, int32_t* retVal) {
    if (!retVal) return E_POINTER;
    if (bytenr < 0 || bytenr >= int32_t(sizeof(VARIANT))) return E_INVALIDARG;
    uint8_t bytes[sizeof(VARIANT)];
    // Copying into a byte array reads the variant's storage as it lies in memory, without
    // following anything it points to.
    std::memcpy(bytes, &v, sizeof(VARIANT));
    *retVal = bytes[bytenr];
    return S_OK;
}

HRESULT FileSystemObject::CreateVariant(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5,
                                        uint8_t b6, uint8_t b7, uint8_t b8, uint8_t b9, uint8_t b10, uint8_t b11,
                                        uint8_t b12, uint8_t b13, uint8_t b14, uint8_t b15, VARIANT* retVal) {
    if (!retVal) return E_POINTER;
    // retVal is made empty first, so a refused type leaves an empty variant rather than whatever
    // it held before.
    VariantInit(retVal);
    const uint8_t bytes[sizeof(VARIANT)] = {b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15};
    // A string, object, array or reference made of raw bytes would point
    // wherever the bytes say.
    if (!isPointerFreeType(VARTYPE(b0 | b1 << 8))) return E_INVALIDARG;
    std::memcpy(retVal, bytes, sizeof(VARIANT));
    return S_OK;
}

HRESULT FileSystemObject::TypeName(IDispatch* obj, BSTR* retVal) {
    if (!retVal) return E_POINTER;
    *retVal = nullptr;
    if (!obj) return E_INVALIDARG;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    Variant name;
    const HRESULT hr =
        obj->Invoke(DISPID_NAME, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &none, &name, nullptr, nullptr);
    if (failed(hr)) return hr;
    *retVal =
        name.vt == VT_BSTR ? SysAllocStringLen(name.bstrVal, SysStringLen(name.bstrVal)) : SysAllocStringLen(u"?", 1);
    // A failed allocation of either string is reported as E_OUTOFMEMORY.
    return *retVal ? S_OK : E_OUTOFMEMORY;
}

} // namespace kivkit
