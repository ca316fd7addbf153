#pragma once
#include "kivkit/KivkitGuids.h"
#include "platform/com/DualInterface.h"

#include <cstdint>
#include <string>

// Small file operations for scripts and hosts. Names and texts are UTF-8;
// the Booleans are automation Booleans (a Boolean argument counts as true
// only when it is -1).
namespace kivkit {

#define IFILESYSTEMOBJECT_MEMBERS(X)                                                                                   \
    /* A copy of SourceFile as DestFile; an existing DestFile is replaced only with Overwrite. A failed copy */        \
    /* leaves DestFile as it was. */                                                                                   \
    X(METHOD, 1, CopyFile, bool,                                                                                       \
      (const std::string& SourceFile, const std::string& DestFile, com::AutomationBool Overwrite))                     \
    /* True for a plain file that can be read; a folder gives false. */                                                \
    X(METHOD, 2, FileExist, bool, (const std::string& FileName))                                                       \
    /* CopyLen bytes of SourceFile from SourceFilePos (fewer at its end) as DestFile, with CopyFile's rules. */        \
    X(METHOD, 3, CopyFileSelection, bool,                                                                              \
      (const std::string& SourceFile, const std::string& DestFile, com::AutomationBool Overwrite,                      \
       std::int32_t SourceFilePos, std::int32_t CopyLen))                                                              \
    /* The offset of the first FindWhat at or after Startpos; -1 none (or an empty FindWhat, or no file), */           \
    /* -2 for more than 1,024 bytes to find. */                                                                        \
    X(METHOD, 4, FindInFile, std::int32_t,                                                                             \
      (const std::string& SourceFile, const std::string& FindWhat, std::int32_t Startpos))                             \
    X(METHOD, 5, AppendFileToFile, bool, (const std::string& SourceFile, const std::string& DestFile))                 \
    X(METHOD, 6, AppendStringToFile, bool, (const std::string& Contents, const std::string& DestFile))                 \
    /* False when the folder exists or its parent is missing. */                                                       \
    X(METHOD, 7, CreateDirectory, bool, (const std::string& newDir))                                                   \
    /* Appends the low byte of Contents. */                                                                            \
    X(METHOD, 8, AppendByteToFile, bool, (std::int32_t Contents, const std::string& DestFile))                         \
    /* Byte bytenr (0 to 15) of the 16 bytes of v; E_INVALIDARG outside. */                                            \
    X(HR_METHOD, 9, GetByteFromVariant, (const com::VARIANT& v, std::int32_t bytenr, std::int32_t* retVal))            \
    /* The variant of these 16 bytes; E_INVALIDARG for a type that would carry a pointer. */                           \
    X(HR_METHOD, 10, CreateVariant,                                                                                    \
      (std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint8_t b5,           \
       std::uint8_t b6, std::uint8_t b7, std::uint8_t b8, std::uint8_t b9, std::uint8_t b10, std::uint8_t b11,         \
       std::uint8_t b12, std::uint8_t b13, std::uint8_t b14, std::uint8_t b15, com::VARIANT * retVal))                 \
    /* The object's name property (DISPID -800) when it is a text, else "?"; its failure is TypeName's. */             \
    X(HR_METHOD, 11, TypeName, (com::IDispatch * obj, com::BSTR * retVal))

class IFileSystemObject : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IFILESYSTEMOBJECT_MEMBERS)

protected:
    ~IFileSystemObject() = default;
};

} // namespace kivkit

VELMORA_DECLARE_IID(kivkit::IFileSystemObject, kivkit::IID_IFileSystemObject)
