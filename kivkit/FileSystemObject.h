#pragma once
#include "kivkit/IFileSystemObject.h"
#include "platform/com/DispatchObject.h"

// "FileSystemObject Class": file utilities without state of their own.
namespace kivkit {

class FileSystemObject final : public com::DispatchObject<FileSystemObject, IFileSystemObject> {
public:
    VELMORA_DUAL_OVERRIDES(IFILESYSTEMOBJECT_MEMBERS)
};

} // namespace kivkit
