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

class VelmoraWFileComponent final : public com::DispatchObject<VelmoraWFileComponent, _clsVelmoraWFile> {
public:
    static const com::DispatchTable& dispatchTable();

    ChunkWriter& writer() override { return file_; }
    void OpenFile(const std::string& fname) override { file_.OpenFile(fname); }
    void CloseFile() override { file_.CloseFile(); }

protected:
    void* queryExtraInterface(com::REFIID riid) override;

private:
    clsVelmoraWFile file_;
};

class VelmoraRFileComponent final : public com::DispatchObject<VelmoraRFileComponent, _clsVelmoraRFile> {
public:
    static const com::DispatchTable& dispatchTable();

    ChunkReader& reader() override { return file_; }
    void OpenFile(const std::string& fname) override { file_.OpenFile(fname); }
    void CloseFile() override { file_.CloseFile(); }

protected:
    void* queryExtraInterface(com::REFIID riid) override;

private:
    clsVelmoraRFile file_;
};

class VelmoraRWRamComponent final : public com::DispatchObject<VelmoraRWRamComponent, IChunkWriter, IChunkReader> {
public:
    static const com::DispatchTable& dispatchTable();

    ChunkWriter& writer() override { return ram_; }
    ChunkReader& reader() override { return ram_; }

private:
    clsVelmoraRWRam ram_;
};

} // namespace ravelle
