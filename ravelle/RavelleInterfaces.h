/*
 * Declares the dispatch interfaces of the library's classes as X-macro member lists, each entry
 * giving a member's kind, its dispatch number, its name, its result type and its parameters; each
 * list is handed to VELMORA_DUAL_INTERFACE inside its class. The stream classes also hand out the
 * plain ChunkWriter and ChunkReader of ChunkStream.h through IChunkWriter::writer() and
 * IChunkReader::reader(). Every destructor is protected, so an object is never deleted through
 * these types and lives by its reference count. The VELMORA_DECLARE_IID lines at the end pair each
 * type with its IID from RavelleGuids.h.
 */
#pragma once
#include "ravelle/ChunkStream.h"
#include "ravelle/RavelleGuids.h"

#include "platform/com/ComPtr.h"
#include "platform/com/DualInterface.h"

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
    // Returns a reference rather than an object, so it carries no ownership: the caller must keep
    // this interface referenced for as long as it uses the ChunkWriter.
    virtual ChunkWriter& writer() = 0;

protected:
    ~IChunkWriter() = default;
};

// Answered by the file reader and the memory stream.
class IChunkReader : public com::IDispatch {
public:
    // The same rule holds as for writer(): the ChunkReader reference is usable only while this
    // interface stays referenced.
    virtual ChunkReader& reader() = 0;

protected:
    ~IChunkReader() = default;
};

// The members callers by name use on the streams: the document code holds
// its stream as an untyped object. Arguments are passed by reference by
// those callers and never changed.
#define RAVELLE_FILE_MEMBERS(X)                                                                                        \
    X(METHOD, 1, OpenFile, void, (const std::string& fname))                                                           \
    X(METHOD, 2, CloseFile, void, ())

// The file writer's list starts with the two shared file members, so its own members begin at 3.
// The numbers are written out, so a member added to RAVELLE_FILE_MEMBERS needs a number that is
// free in both file lists. Int here is 16 bits and Long 32, as in ChunkWriter.
#define CLSVELMORAWFILE_MEMBERS(X)                                                                                     \
    RAVELLE_FILE_MEMBERS(X)                                                                                            \
    X(METHOD, 3, BeginChunk, void, (int16_t type))                                                                     \
    X(METHOD, 4, EndChunk, void, ())                                                                                   \
    X(METHOD, 5, writeString, void, (const std::string& text))                                                         \
    X(METHOD, 6, writeInt, void, (int16_t value))                                                                      \
    X(METHOD, 7, writeLong, void, (int32_t value))                                                                     \
    X(METHOD, 8, writeBool, void, (bool value))                                                                        \
    X(METHOD, 9, writeSingle, void, (float value))

/* readBool answers a Long, -1 for true, as the stream has always answered. */
#define CLSVELMORARFILE_MEMBERS(X)                                                                                     \
    RAVELLE_FILE_MEMBERS(X)                                                                                            \
    X(METHOD, 3, ResetToStart, void, ())                                                                               \
    X(METHOD, 4, GoIntoChunk, void, ())                                                                                \
    X(METHOD, 5, PeekChunkType, int16_t, ())                                                                           \
    X(METHOD, 6, readString, std::string, ())                                                                          \
    X(METHOD, 7, readInt, int16_t, ())                                                                                 \
    X(METHOD, 8, readLong, int32_t, ())                                                                                \
    X(METHOD, 9, readBool, int32_t, ())                                                                                \
    X(METHOD, 10, readSingle, float, ())

// The memory stream has no OpenFile or CloseFile and numbers its members from 1, so a name can
// carry another dispatch number than on the file classes: BeginChunk is 2 here and 3 on the file
// writer, and writeString is 11 here against 5 there. A caller by name must look up each number on
// the object it holds.
#define CLSVELMORARWRAM_MEMBERS(X)                                                                                     \
    X(METHOD, 1, ResetToStart, void, ())                                                                               \
    X(METHOD, 2, BeginChunk, void, (int16_t type))                                                                     \
    X(METHOD, 3, EndChunk, void, ())                                                                                   \
    X(METHOD, 4, PeekChunkType, int16_t, ())                                                                           \
    X(METHOD, 5, GoIntoChunk, void, ())                                                                                \
    X(METHOD, 6, readString, std::string, ())                                                                          \
    X(METHOD, 7, readInt, int16_t, ())                                                                                 \
    X(METHOD, 8, readLong, int32_t, ())                                                                                \
    X(METHOD, 9, readBool, int32_t, ())                                                                                \
    X(METHOD, 10, readSingle, float, ())                                                                               \
    X(METHOD, 11, writeString, void, (const std::string& text))                                                        \
    X(METHOD, 12, writeInt, void, (int16_t value))                                                                     \
    X(METHOD, 13, writeLong, void, (int32_t value))                                                                    \
    X(METHOD, 14, writeBool, void, (bool value))                                                                       \
    X(METHOD, 15, writeSingle, void, (float value))

// Derives IChunkWriter, so one file-writer object answers both the dispatch members above and
// writer().
class _clsVelmoraWFile : public IChunkWriter {
    VELMORA_DUAL_INTERFACE(CLSVELMORAWFILE_MEMBERS)

protected:
    // A host obtains these objects through the component runtime by CLSID or ProgID; the interface
    // types here are abstract and cannot be constructed.
    ~_clsVelmoraWFile() = default;
};

// The reader counterpart answers reader() as well as its dispatch members; its dispatch readBool
// gives an int32 where ChunkReader::readBool gives a bool.
class _clsVelmoraRFile : public IChunkReader {
    VELMORA_DUAL_INTERFACE(CLSVELMORARFILE_MEMBERS)

protected:
    ~_clsVelmoraRFile() = default;
};

// The memory stream also answers IChunkWriter and IChunkReader.
class _clsVelmoraRWRam : public com::IDispatch {
    // Derives only IDispatch, so writer() and reader() are not members of this type; a caller
    // holding it asks the same object for IChunkWriter or IChunkReader to reach them.
    VELMORA_DUAL_INTERFACE(CLSVELMORARWRAM_MEMBERS)

protected:
    ~_clsVelmoraRWRam() = default;
};

// One member: both key signatures are passed as plain int32 values, and the result is returned as
// a string by value.
#define CLSKEYSIGCHANGE_MEMBERS(X) X(METHOD, 1, GetKeySigMacro, std::string, (int32_t fromKeySig, int32_t toKeySig))

class _clsKeySigChange : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(CLSKEYSIGCHANGE_MEMBERS)

protected:
    ~_clsKeySigChange() = default;
};

// Add takes a value, while Item and Remove take an index into the list.
#define CLSLONGCOLLECTION_MEMBERS(X)                                                                                   \
    X(METHOD, 1, Clear, void, ())                                                                                      \
    X(METHOD, 2, Add, void, (int32_t nr))                                                                              \
    X(METHOD, 3, Count, int32_t, ())                                                                                   \
    X(METHOD, 4, Item, int32_t, (int32_t index))                                                                       \
    X(METHOD, 5, Remove, void, (int32_t index))

class _clsLongCollection : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(CLSLONGCOLLECTION_MEMBERS)

protected:
    ~_clsLongCollection() = default;
};

// A one-based list of objects handed out by the page collection's queries;
// For Each walks it through _NewEnum, an enumerator of its objects.
#define IOBJECTCOLLECTION_MEMBERS(X)                                                                                   \
    X(METHOD, 1, Count, int32_t, ())                                                                                   \
    X(METHOD, 0, Item, com::ComPtr<com::IDispatch>, (int32_t index))                                                   \
    X(METHOD, -4, _NewEnum, com::ComPtr<com::IUnknown>, ())

// Item has dispatch number 0, the default member, so a caller by name can write coll(i) for
// coll.Item(i); _NewEnum has -4, the number automation reserves for the enumerator.
class IObjectCollection : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IOBJECTCOLLECTION_MEMBERS)

protected:
    ~IObjectCollection() = default;
};

// Entries pair a page number with an object: ItemPageNr and ItemObj read the two halves of one
// entry by index, RemoveItem finds an entry by its object, and the two queries return
// IObjectCollection lists rather than this class.
#define CLSPAGECOLLECTION_MEMBERS(X)                                                                                   \
    X(METHOD, 1, Add, void, (int32_t pageNr, com::IDispatch * item))                                                   \
    X(METHOD, 2, Clear, void, ())                                                                                      \
    X(METHOD, 3, Count, int32_t, ())                                                                                   \
    X(METHOD, 4, ItemPageNr, int32_t, (int32_t index))                                                                 \
    X(METHOD, 5, ItemObj, com::ComPtr<com::IDispatch>, (int32_t index))                                                \
    X(METHOD, 6, RemoveItem, void, (com::IDispatch * obj))                                                             \
    X(METHOD, 7, GetObjectsAtPage, com::ComPtr<IObjectCollection>, (int32_t pageNr))                                   \
    X(METHOD, 8, AllObjects, com::ComPtr<IObjectCollection>, ())

class _clsPageCollection : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(CLSPAGECOLLECTION_MEMBERS)

protected:
    ~_clsPageCollection() = default;
};

// The dialog factory: each member gives a new dialog, not yet shown, that
// the caller drives by member name (Constructor, Show, Success and the
// dialog's answers) and releases after reading its answers.
using NewDialog = com::ComPtr<com::IDispatch>;
// NewDialog is only an alias of ComPtr<IDispatch>, so no dialog has a typed interface in this
// header and its members are reached by name alone. None of the eleven members takes an argument.
#define CLSRAVELLEGLOBAL_MEMBERS(X)                                                                                    \
    X(METHOD, 1, FORMMRC, NewDialog, ())                                                                               \
    X(METHOD, 2, FORMMRC2, NewDialog, ())                                                                              \
    X(METHOD, 3, FORMCC, NewDialog, ())                                                                                \
    X(METHOD, 4, FORMTC, NewDialog, ())                                                                                \
    X(METHOD, 5, FORMKSC, NewDialog, ())                                                                               \
    X(METHOD, 6, FORMMS, NewDialog, ())                                                                                \
    X(METHOD, 7, FORMIB, NewDialog, ())                                                                                \
    X(METHOD, 8, FORMETS, NewDialog, ())                                                                               \
    X(METHOD, 9, FORMNDW, NewDialog, ())                                                                               \
    X(METHOD, 10, FORMPS, NewDialog, ())                                                                               \
    X(METHOD, 11, FORML, NewDialog, ())

class _clsRavelleGlobal : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(CLSRAVELLEGLOBAL_MEMBERS)

protected:
    ~_clsRavelleGlobal() = default;
};

} // namespace ravelle

// These lines stand outside the namespace, so each type and IID is named in full; every interface
// of this header has a line here.
VELMORA_DECLARE_IID(ravelle::IChunkWriter, ravelle::IID_IChunkWriter)
VELMORA_DECLARE_IID(ravelle::IChunkReader, ravelle::IID_IChunkReader)
VELMORA_DECLARE_IID(ravelle::_clsVelmoraWFile, ravelle::IID__clsVelmoraWFile)
VELMORA_DECLARE_IID(ravelle::_clsVelmoraRFile, ravelle::IID__clsVelmoraRFile)
VELMORA_DECLARE_IID(ravelle::_clsVelmoraRWRam, ravelle::IID__clsVelmoraRWRam)
VELMORA_DECLARE_IID(ravelle::_clsKeySigChange, ravelle::IID__clsKeySigChange)
VELMORA_DECLARE_IID(ravelle::_clsLongCollection, ravelle::IID__clsLongCollection)
VELMORA_DECLARE_IID(ravelle::IObjectCollection, ravelle::IID_IObjectCollection)
VELMORA_DECLARE_IID(ravelle::_clsPageCollection, ravelle::IID__clsPageCollection)
VELMORA_DECLARE_IID(ravelle::_clsRavelleGlobal, ravelle::IID__clsRavelleGlobal)
