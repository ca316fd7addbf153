#include "ravelle/library/StreamComponents.h"

namespace ravelle {
namespace {

// Where each shared member sits in a class's own member order.
struct WriterIds {
    com::DISPID beginChunk, endChunk, writeString, writeInt, writeLong, writeBool, writeSingle;
};
struct ReaderIds {
    com::DISPID resetToStart, goIntoChunk, peekChunkType, readString, readInt, readLong, readBool, readSingle;
};

// Arguments come by reference from callers by name; they are read, never
// written back.
template <typename C>
void addWriterMembers(com::DispatchTableBuilder<C>& table, const WriterIds& id) {
    table.method(id.beginChunk, "BeginChunk", [](C& c, const int16_t& type) { c.writer().BeginChunk(type); })
        .method(id.endChunk, "EndChunk", [](C& c) { c.writer().EndChunk(); })
        .method(id.writeString, "writeString", [](C& c, const std::string& s) { c.writer().writeString(s); })
        .method(id.writeInt, "writeInt", [](C& c, const int16_t& i) { c.writer().writeInt(i); })
        .method(id.writeLong, "writeLong", [](C& c, const int32_t& l) { c.writer().writeLong(l); })
        .method(id.writeBool, "writeBool", [](C& c, const bool& b) { c.writer().writeBool(b); })
        .method(id.writeSingle, "writeSingle", [](C& c, const float& s) { c.writer().writeSingle(s); });
}

template <typename C>
void addReaderMembers(com::DispatchTableBuilder<C>& table, const ReaderIds& id) {
    table.method(id.resetToStart, "ResetToStart", [](C& c) { c.reader().ResetToStart(); })
        .method(id.goIntoChunk, "GoIntoChunk", [](C& c) { c.reader().GoIntoChunk(); })
        .method(id.peekChunkType, "PeekChunkType", [](C& c) { return c.reader().PeekChunkType(); })
        .method(id.readString, "readString", [](C& c) { return c.reader().readString(); })
        .method(id.readInt, "readInt", [](C& c) { return c.reader().readInt(); })
        .method(id.readLong, "readLong", [](C& c) { return c.reader().readLong(); })
        // A Long, -1 for true, as the stream has always answered.
        .method(id.readBool, "readBool", [](C& c) { return int32_t{c.reader().readBool() ? -1 : 0}; })
        .method(id.readSingle, "readSingle", [](C& c) { return c.reader().readSingle(); });
}

template <typename C>
void addFileMembers(com::DispatchTableBuilder<C>& table) {
    table.method(1, "OpenFile", [](C& c, const std::string& fname) { c.OpenFile(fname); })
        .method(2, "CloseFile", [](C& c) { c.CloseFile(); });
}

} // namespace

const com::DispatchTable& VelmoraWFileComponent::dispatchTable() {
    static const com::DispatchTable table = [] {
        com::DispatchTableBuilder<VelmoraWFileComponent> builder;
        addFileMembers(builder);
        addWriterMembers(builder, {3, 4, 5, 6, 7, 8, 9});
        return builder.build();
    }();
    return table;
}

void* VelmoraWFileComponent::queryExtraInterface(com::REFIID riid) {
    return riid == IID_IChunkWriter ? static_cast<IChunkWriter*>(this) : nullptr;
}

const com::DispatchTable& VelmoraRFileComponent::dispatchTable() {
    static const com::DispatchTable table = [] {
        com::DispatchTableBuilder<VelmoraRFileComponent> builder;
        addFileMembers(builder);
        addReaderMembers(builder, {3, 4, 5, 6, 7, 8, 9, 10});
        return builder.build();
    }();
    return table;
}

void* VelmoraRFileComponent::queryExtraInterface(com::REFIID riid) {
    return riid == IID_IChunkReader ? static_cast<IChunkReader*>(this) : nullptr;
}

const com::DispatchTable& VelmoraRWRamComponent::dispatchTable() {
    static const com::DispatchTable table = [] {
        com::DispatchTableBuilder<VelmoraRWRamComponent> builder;
        addReaderMembers(builder, {1, 5, 4, 6, 7, 8, 9, 10});
        addWriterMembers(builder, {2, 3, 11, 12, 13, 14, 15});
        return builder.build();
    }();
    return table;
}

} // namespace ravelle
