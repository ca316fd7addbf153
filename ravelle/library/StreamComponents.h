#pragma once
#include "ravelle/RavelleInterfaces.h"
#include "ravelle/clsVelmoraRFile.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "ravelle/clsVelmoraWFile.h"

#include "platform/com/DispatchObject.h"

// The three stream classes as component objects. Callers by name reach the
// same members on the file and memory classes; callers by vtable ask for
// IChunkWriter or IChunkReader and get the stream itself.
namespace ravelle {

// The writer members of a class's interface, answered by its writer().
template <typename Base>
class ChunkWriterMembers : public Base {
public:
    using Base::Base;
    void BeginChunk(int16_t type) override { this->writer().BeginChunk(type); }
    void EndChunk() override { this->writer().EndChunk(); }
    void writeString(const std::string& text) override { this->writer().writeString(text); }
    void writeInt(int16_t value) override { this->writer().writeInt(value); }
    void writeLong(int32_t value) override { this->writer().writeLong(value); }
    void writeBool(bool value) override { this->writer().writeBool(value); }
    void writeSingle(float value) override { this->writer().writeSingle(value); }
};

// The reader members of a class's interface, answered by its reader().
template <typename Base>
class ChunkReaderMembers : public Base {
public:
    using Base::Base;
    void ResetToStart() override { this->reader().ResetToStart(); }
    void GoIntoChunk() override { this->reader().GoIntoChunk(); }
    int16_t PeekChunkType() override { return this->reader().PeekChunkType(); }
    std::string readString() override { return this->reader().readString(); }
    int16_t readInt() override { return this->reader().readInt(); }
    int32_t readLong() override { return this->reader().readLong(); }
    int32_t readBool() override { return this->reader().readBool() ? -1 : 0; }
    float readSingle() override { return this->reader().readSingle(); }
};

class VelmoraWFileComponent final
    : public ChunkWriterMembers<com::DispatchObject<VelmoraWFileComponent, _clsVelmoraWFile>> {
public:
    ChunkWriter& writer() override { return file_; }
    void OpenFile(const std::string& fname) override { file_.OpenFile(fname); }
    void CloseFile() override { file_.CloseFile(); }

protected:
    void* queryExtraInterface(com::REFIID riid) override;

private:
    clsVelmoraWFile file_;
};

class VelmoraRFileComponent final
    : public ChunkReaderMembers<com::DispatchObject<VelmoraRFileComponent, _clsVelmoraRFile>> {
public:
    ChunkReader& reader() override { return file_; }
    void OpenFile(const std::string& fname) override { file_.OpenFile(fname); }
    void CloseFile() override { file_.CloseFile(); }

protected:
    void* queryExtraInterface(com::REFIID riid) override;

private:
    clsVelmoraRFile file_;
};

class VelmoraRWRamComponent final
    : public ChunkReaderMembers<ChunkWriterMembers<
          com::DispatchObject<VelmoraRWRamComponent, _clsVelmoraRWRam, IChunkWriter, IChunkReader>>> {
public:
    ChunkWriter& writer() override { return ram_; }
    ChunkReader& reader() override { return ram_; }

private:
    clsVelmoraRWRam ram_;
};

} // namespace ravelle
