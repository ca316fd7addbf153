#pragma once
#include "ravelle/ChunkStream.h"
#include "ravelle/RavelleGuids.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <cstdint>
#include <string>

// The C++ interfaces of the library's classes, for callers that hold them by
// vtable rather than calling them by name. Everything here is pure virtual,
// so a program that creates the classes through the component runtime
// includes this header without linking the library. Members raise the
// run-time errors of their classes as platform::RuntimeError.
namespace ravelle {

// Answered by the file writer and the memory stream: the stream to write a
// document into, valid while the object lives.
class IChunkWriter : public com::IDispatch {
public:
    virtual ChunkWriter& writer() = 0;

protected:
    ~IChunkWriter() = default;
};

// Answered by the file reader and the memory stream.
class IChunkReader : public com::IDispatch {
public:
    virtual ChunkReader& reader() = 0;

protected:
    ~IChunkReader() = default;
};

class _clsVelmoraWFile : public IChunkWriter {
public:
    virtual void OpenFile(const std::string& fname) = 0;
    virtual void CloseFile() = 0;

protected:
    ~_clsVelmoraWFile() = default;
};

class _clsVelmoraRFile : public IChunkReader {
public:
    virtual void OpenFile(const std::string& fname) = 0;
    virtual void CloseFile() = 0;

protected:
    ~_clsVelmoraRFile() = default;
};

class _clsKeySigChange : public com::IDispatch {
public:
    virtual std::string GetKeySigMacro(int32_t fromKeySig, int32_t toKeySig) = 0;

protected:
    ~_clsKeySigChange() = default;
};

class _clsLongCollection : public com::IDispatch {
public:
    virtual void Clear() = 0;
    virtual void Add(int32_t nr) = 0;
    virtual int32_t Count() = 0;
    virtual int32_t Item(int32_t index) = 0;
    virtual void Remove(int32_t index) = 0;

protected:
    ~_clsLongCollection() = default;
};

// A one-based list of objects handed out by the page collection's queries.
class IObjectCollection : public com::IDispatch {
public:
    virtual int32_t Count() = 0;
    virtual com::ComPtr<com::IDispatch> Item(int32_t index) = 0;

protected:
    ~IObjectCollection() = default;
};

class _clsPageCollection : public com::IDispatch {
public:
    virtual void Add(int32_t pageNr, com::IDispatch* item) = 0;
    virtual void Clear() = 0;
    virtual int32_t Count() = 0;
    virtual int32_t ItemPageNr(int32_t index) = 0;
    virtual com::ComPtr<com::IDispatch> ItemObj(int32_t index) = 0;
    virtual void RemoveItem(com::IDispatch* obj) = 0;
    virtual com::ComPtr<IObjectCollection> GetObjectsAtPage(int32_t pageNr) = 0;
    virtual com::ComPtr<IObjectCollection> AllObjects() = 0;

protected:
    ~_clsPageCollection() = default;
};

// The dialog factory: each member gives a new dialog, not yet shown, that
// the caller drives by member name (Constructor, Show, Success and the
// dialog's answers) and releases after reading its answers.
class _clsRavelleGlobal : public com::IDispatch {
public:
    virtual com::ComPtr<com::IDispatch> FORMMRC() = 0;
    virtual com::ComPtr<com::IDispatch> FORMMRC2() = 0;
    virtual com::ComPtr<com::IDispatch> FORMCC() = 0;
    virtual com::ComPtr<com::IDispatch> FORMTC() = 0;
    virtual com::ComPtr<com::IDispatch> FORMKSC() = 0;
    virtual com::ComPtr<com::IDispatch> FORMMS() = 0;
    virtual com::ComPtr<com::IDispatch> FORMIB() = 0;
    virtual com::ComPtr<com::IDispatch> FORMETS() = 0;
    virtual com::ComPtr<com::IDispatch> FORMNDW() = 0;
    virtual com::ComPtr<com::IDispatch> FORMPS() = 0;
    virtual com::ComPtr<com::IDispatch> FORML() = 0;

protected:
    ~_clsRavelleGlobal() = default;
};

} // namespace ravelle

VELMORA_DECLARE_IID(ravelle::IChunkWriter, ravelle::IID_IChunkWriter)
VELMORA_DECLARE_IID(ravelle::IChunkReader, ravelle::IID_IChunkReader)
VELMORA_DECLARE_IID(ravelle::_clsVelmoraWFile, ravelle::IID__clsVelmoraWFile)
VELMORA_DECLARE_IID(ravelle::_clsVelmoraRFile, ravelle::IID__clsVelmoraRFile)
VELMORA_DECLARE_IID(ravelle::_clsKeySigChange, ravelle::IID__clsKeySigChange)
VELMORA_DECLARE_IID(ravelle::_clsLongCollection, ravelle::IID__clsLongCollection)
VELMORA_DECLARE_IID(ravelle::IObjectCollection, ravelle::IID_IObjectCollection)
VELMORA_DECLARE_IID(ravelle::_clsPageCollection, ravelle::IID__clsPageCollection)
VELMORA_DECLARE_IID(ravelle::_clsRavelleGlobal, ravelle::IID__clsRavelleGlobal)
