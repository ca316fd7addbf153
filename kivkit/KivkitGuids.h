/*
 * Fixed identifiers of the library: the type library, and for each class its CLSID and default
 * interface IID, plus the hidden interfaces and the socket event interface. Each value is written
 * both as a brace comment and as the GUID initializer. The two forms must agree, because hosts and
 * registries match the numbers and the comment is only for reading. Below them sit the text
 * ProgIDs, one pair per class. KivkitLibrary.cpp puts each pair into its class's entry of the
 * class table, next to the matching CLSID.
 */
#pragma once
#include "platform/com/Guid.h"

// The identifiers of the Kivkit library: its type library, its six classes
// with their default interfaces, the hidden interfaces and the socket
// object's event interface. They are fixed: hosts and registries keep them.
namespace kivkit {

// {3115CF3B-5950-47E7-8EC3-FC6D2FAAC656}
inline constexpr com::GUID LIBID_KIVKITLib = {
    0x3115CF3B, 0x5950, 0x47E7, {0x8E, 0xC3, 0xFC, 0x6D, 0x2F, 0xAA, 0xC6, 0x56}};

// {6DFAC1A4-20F4-47C1-A6F3-EBF41E7E1C3B}
inline constexpr com::CLSID CLSID_KIVForm = {
    0x6DFAC1A4, 0x20F4, 0x47C1, {0xA6, 0xF3, 0xEB, 0xF4, 0x1E, 0x7E, 0x1C, 0x3B}};
// {C83E59F8-9192-4906-B154-55D39EC72B3D}
inline constexpr com::IID IID_IKIVForm = {0xC83E59F8, 0x9192, 0x4906, {0xB1, 0x54, 0x55, 0xD3, 0x9E, 0xC7, 0x2B, 0x3D}};
// {013A3F1D-8A92-4247-B397-DF28C0962946}
inline constexpr com::IID IID_IKIVFormExtra = {
    0x013A3F1D, 0x8A92, 0x4247, {0xB3, 0x97, 0xDF, 0x28, 0xC0, 0x96, 0x29, 0x46}};

// {0B0C87AD-8029-43F6-9CDC-C2B7AF24F63C}
inline constexpr com::CLSID CLSID_FileSystemObject = {
    0x0B0C87AD, 0x8029, 0x43F6, {0x9C, 0xDC, 0xC2, 0xB7, 0xAF, 0x24, 0xF6, 0x3C}};
// {9717C269-E43A-4CFB-8E1A-838BF61426B4}
inline constexpr com::IID IID_IFileSystemObject = {
    0x9717C269, 0xE43A, 0x4CFB, {0x8E, 0x1A, 0x83, 0x8B, 0xF6, 0x14, 0x26, 0xB4}};

// {8563AE33-92EF-4009-8ED6-9161CD804B33}
inline constexpr com::CLSID CLSID_OhMy = {0x8563AE33, 0x92EF, 0x4009, {0x8E, 0xD6, 0x91, 0x61, 0xCD, 0x80, 0x4B, 0x33}};
// {97D0B6FB-CFE1-4609-8350-212488CC1D1C}
inline constexpr com::IID IID_IOhMy = {0x97D0B6FB, 0xCFE1, 0x4609, {0x83, 0x50, 0x21, 0x24, 0x88, 0xCC, 0x1D, 0x1C}};
// {39EA1EDE-D8B7-4837-8C26-3D5AEA1891A7}
inline constexpr com::IID IID_IOhMyCrypt = {
    0x39EA1EDE, 0xD8B7, 0x4837, {0x8C, 0x26, 0x3D, 0x5A, 0xEA, 0x18, 0x91, 0xA7}};

// {187C2E68-827A-4A6F-B10D-B6459DDAEB50}
inline constexpr com::CLSID CLSID_WinsockConnect = {
    0x187C2E68, 0x827A, 0x4A6F, {0xB1, 0x0D, 0xB6, 0x45, 0x9D, 0xDA, 0xEB, 0x50}};
// {977490B3-D17F-45B4-9772-D94535A4BA33}
inline constexpr com::IID IID_IWinsockConnect = {
    0x977490B3, 0xD17F, 0x45B4, {0x97, 0x72, 0xD9, 0x45, 0x35, 0xA4, 0xBA, 0x33}};
// {1D8EEAA5-9F9C-4826-B2E6-CBDC36FC5C3F}
inline constexpr com::IID DIID__WinsockConnectEvents = {
    0x1D8EEAA5, 0x9F9C, 0x4826, {0xB2, 0xE6, 0xCB, 0xDC, 0x36, 0xFC, 0x5C, 0x3F}};

// {346C20E9-9357-49DA-9C29-D1F62C1818FD}
inline constexpr com::CLSID CLSID_VM = {0x346C20E9, 0x9357, 0x49DA, {0x9C, 0x29, 0xD1, 0xF6, 0x2C, 0x18, 0x18, 0xFD}};
// {B8637447-3427-4D35-857E-AB095CC580CF}
inline constexpr com::IID IID_IVM = {0xB8637447, 0x3427, 0x4D35, {0x85, 0x7E, 0xAB, 0x09, 0x5C, 0xC5, 0x80, 0xCF}};
// {86C4396E-6052-45E7-A45D-D7329E749C1C}: never answered by QueryInterface.
inline constexpr com::IID IID_IVMObjectFactory = {
    0x86C4396E, 0x6052, 0x45E7, {0xA4, 0x5D, 0xD7, 0x32, 0x9E, 0x74, 0x9C, 0x1C}};

// {F3F2F518-6955-4764-B63D-D24F30C619D4}
inline constexpr com::CLSID CLSID_VMAConversion = {
    0xF3F2F518, 0x6955, 0x4764, {0xB6, 0x3D, 0xD2, 0x4F, 0x30, 0xC6, 0x19, 0xD4}};
// {B800E395-C61F-4566-BC94-D89D83ED4E8C}
inline constexpr com::IID IID_IVMAConversion = {
    0xB800E395, 0xC61F, 0x4566, {0xBC, 0x94, 0xD8, 0x9D, 0x83, 0xED, 0x4E, 0x8C}};

// ProgIDs: the library and the class, with the version and without it.
inline constexpr const char* kKIVFormProgId = "Kivkit.KIVForm.1";
// The version-independent form is the versioned ProgID without its trailing ".1". Both go into the
// same class table entry, so both name the same CLSID.
inline constexpr const char* kKIVFormVersionIndependentProgId = "Kivkit.KIVForm";
// Paired with CLSID_FileSystemObject in the class table, with the description "FileSystemObject
// Class".
inline constexpr const char* kFileSystemObjectProgId = "Kivkit.FileSystemObject.1";
inline constexpr const char* kFileSystemObjectVersionIndependentProgId = "Kivkit.FileSystemObject";
// Paired with CLSID_OhMy in the class table; the class behind it checks signed files.
inline constexpr const char* kOhMyProgId = "Kivkit.OhMy.1";
inline constexpr const char* kOhMyVersionIndependentProgId = "Kivkit.OhMy";
// Paired with CLSID_WinsockConnect, whose events use DIID__WinsockConnectEvents above.
inline constexpr const char* kWinsockConnectProgId = "Kivkit.WinsockConnect.1";
inline constexpr const char* kWinsockConnectVersionIndependentProgId = "Kivkit.WinsockConnect";
// Paired with CLSID_VM in the class table.
inline constexpr const char* kVMProgId = "Kivkit.VM.1";
inline constexpr const char* kVMVersionIndependentProgId = "Kivkit.VM";
// Paired with CLSID_VMAConversion in the class table, the last of the six entries.
inline constexpr const char* kVMAConversionProgId = "Kivkit.VMAConversion.1";
inline constexpr const char* kVMAConversionVersionIndependentProgId = "Kivkit.VMAConversion";

} // namespace kivkit
