/*
 * Holds the identifiers as inline constexpr values, so every file that includes this header shares
 * one definition of each. Each creatable class has an interface IID, a CLSID and a pair of ProgID
 * strings. The palette and its test host add a DIID for their events, while the two chunk
 * interfaces and the object collection have an IID only. The VELMORA_DECLARE_IID lines of the
 * interface headers pair each interface type with its IID from here.
 */
#pragma once
#include "platform/com/Guid.h"

// The fixed identifiers of the library's classes and interfaces, kept
// together so that a class added later takes its entries here and nowhere
// else: its CLSID, its interfaces and its ProgIDs, the library and the class
// with ".1" for the versioned form. Whoever makes a class by name uses these.
namespace ravelle {

// {B7203056-3E9D-4AC6-96A7-5F973BCB6822}
inline constexpr com::IID IID_IChunkWriter = {
    0xB7203056, 0x3E9D, 0x4AC6, {0x96, 0xA7, 0x5F, 0x97, 0x3B, 0xCB, 0x68, 0x22}};
// {614AAED2-47C9-40A0-8A02-ECB0354B1EC9}
inline constexpr com::IID IID_IChunkReader = {
    0x614AAED2, 0x47C9, 0x40A0, {0x8A, 0x02, 0xEC, 0xB0, 0x35, 0x4B, 0x1E, 0xC9}};
// {CD10A8FA-0F28-45D8-B563-195B97779663}
inline constexpr com::IID IID__clsVelmoraWFile = {
    0xCD10A8FA, 0x0F28, 0x45D8, {0xB5, 0x63, 0x19, 0x5B, 0x97, 0x77, 0x96, 0x63}};
// {4C91A093-8EE3-434D-9E44-5A3F2896D763}
inline constexpr com::IID IID__clsVelmoraRFile = {
    0x4C91A093, 0x8EE3, 0x434D, {0x9E, 0x44, 0x5A, 0x3F, 0x28, 0x96, 0xD7, 0x63}};
// {3F0D6C2E-7B41-4E5A-9C83-21D5A7E4B9F0}
inline constexpr com::IID IID__clsVelmoraRWRam = {
    0x3F0D6C2E, 0x7B41, 0x4E5A, {0x9C, 0x83, 0x21, 0xD5, 0xA7, 0xE4, 0xB9, 0xF0}};
// {D69263AE-58CF-466F-A893-FF1D2BE400D7}
inline constexpr com::IID IID__clsKeySigChange = {
    0xD69263AE, 0x58CF, 0x466F, {0xA8, 0x93, 0xFF, 0x1D, 0x2B, 0xE4, 0x00, 0xD7}};
// {8ACCEE2D-1F3F-4A86-BD9F-280D08561CEB}
inline constexpr com::IID IID__clsLongCollection = {
    0x8ACCEE2D, 0x1F3F, 0x4A86, {0xBD, 0x9F, 0x28, 0x0D, 0x08, 0x56, 0x1C, 0xEB}};
// {6B98FA5D-6891-498E-A242-604E8D5EDA69}
inline constexpr com::IID IID__clsPageCollection = {
    0x6B98FA5D, 0x6891, 0x498E, {0xA2, 0x42, 0x60, 0x4E, 0x8D, 0x5E, 0xDA, 0x69}};
// {574B8827-1384-4DC3-B8AD-9AC4A41F27E1}
inline constexpr com::IID IID_IObjectCollection = {
    0x574B8827, 0x1384, 0x4DC3, {0xB8, 0xAD, 0x9A, 0xC4, 0xA4, 0x1F, 0x27, 0xE1}};

// {89F6D832-D1E7-4BA8-B9BC-2DD4F07B8438}
inline constexpr com::CLSID CLSID_clsVelmoraWFile = {
    0x89F6D832, 0xD1E7, 0x4BA8, {0xB9, 0xBC, 0x2D, 0xD4, 0xF0, 0x7B, 0x84, 0x38}};
// {8E34C93C-A2C0-427A-B6AD-086198D0D1D9}
inline constexpr com::CLSID CLSID_clsVelmoraRFile = {
    0x8E34C93C, 0xA2C0, 0x427A, {0xB6, 0xAD, 0x08, 0x61, 0x98, 0xD0, 0xD1, 0xD9}};
// {CAC0F382-2221-4D48-8B1D-499CF24677D3}
inline constexpr com::CLSID CLSID_clsVelmoraRWRam = {
    0xCAC0F382, 0x2221, 0x4D48, {0x8B, 0x1D, 0x49, 0x9C, 0xF2, 0x46, 0x77, 0xD3}};
// {A5874C13-16B4-4F57-9D72-7095173B585A}
inline constexpr com::CLSID CLSID_clsKeySigChange = {
    0xA5874C13, 0x16B4, 0x4F57, {0x9D, 0x72, 0x70, 0x95, 0x17, 0x3B, 0x58, 0x5A}};
// {3D5B3A6B-2F41-4C8A-A6F0-6048D823CE2D}
inline constexpr com::CLSID CLSID_clsLongCollection = {
    0x3D5B3A6B, 0x2F41, 0x4C8A, {0xA6, 0xF0, 0x60, 0x48, 0xD8, 0x23, 0xCE, 0x2D}};
// {F60F0C1F-E8DE-4AC8-B7BC-EB4913EC2913}
inline constexpr com::CLSID CLSID_clsPageCollection = {
    0xF60F0C1F, 0xE8DE, 0x4AC8, {0xB7, 0xBC, 0xEB, 0x49, 0x13, 0xEC, 0x29, 0x13}};

// The dialog factory.
// {B7B75844-6785-43AB-A9B4-C75BD01902F3}
inline constexpr com::IID IID__clsRavelleGlobal = {
    0xB7B75844, 0x6785, 0x43AB, {0xA9, 0xB4, 0xC7, 0x5B, 0xD0, 0x19, 0x02, 0xF3}};
// {14DB7C6A-36E3-464D-B9F0-9F5D6E997261}
inline constexpr com::CLSID CLSID_clsRavelleGlobal = {
    0x14DB7C6A, 0x36E3, 0x464D, {0xB9, 0xF0, 0x9F, 0x5D, 0x6E, 0x99, 0x72, 0x61}};

// The windowed controls: the tool palette, its test host and the player.
// {21791BE7-12A5-416B-85E4-E663FEA0D32E}
inline constexpr com::IID IID__UCFormChoice = {
    0x21791BE7, 0x12A5, 0x416B, {0x85, 0xE4, 0xE6, 0x63, 0xFE, 0xA0, 0xD3, 0x2E}};
// {F3613EFA-AF7F-4363-A67F-B320514085E8}
inline constexpr com::IID DIID___UCFormChoice = {
    0xF3613EFA, 0xAF7F, 0x4363, {0xA6, 0x7F, 0xB3, 0x20, 0x51, 0x40, 0x85, 0xE8}};
// {5290439A-B373-48FA-999D-782738F7B1DC}
inline constexpr com::CLSID CLSID_UCFormChoice = {
    0x5290439A, 0xB373, 0x48FA, {0x99, 0x9D, 0x78, 0x27, 0x38, 0xF7, 0xB1, 0xDC}};
// {EE73D2A3-AA60-4B74-9506-78230B58FC28}
inline constexpr com::IID IID__UCTest = {0xEE73D2A3, 0xAA60, 0x4B74, {0x95, 0x06, 0x78, 0x23, 0x0B, 0x58, 0xFC, 0x28}};
// {5735B4D9-A29E-4676-8296-517E6199CC16}
inline constexpr com::IID DIID___UCTest = {
    0x5735B4D9, 0xA29E, 0x4676, {0x82, 0x96, 0x51, 0x7E, 0x61, 0x99, 0xCC, 0x16}};
// {27CD6E6D-7BD3-4965-864A-E7B902E21D2B}
inline constexpr com::CLSID CLSID_UCTest = {
    0x27CD6E6D, 0x7BD3, 0x4965, {0x86, 0x4A, 0xE7, 0xB9, 0x02, 0xE2, 0x1D, 0x2B}};
// {10B3809C-CF4C-446A-BABE-475C63EBBE19}
inline constexpr com::IID IID__UCPlayMusic = {
    0x10B3809C, 0xCF4C, 0x446A, {0xBA, 0xBE, 0x47, 0x5C, 0x63, 0xEB, 0xBE, 0x19}};
// {724C23DC-E818-4C7F-B70B-78B8B59C882E}
inline constexpr com::CLSID CLSID_UCPlayMusic = {
    0x724C23DC, 0xE818, 0x4C7F, {0xB7, 0x0B, 0x78, 0xB8, 0xB5, 0x9C, 0x88, 0x2E}};

// The ProgIDs, versioned and version-independent.
inline constexpr const char* kVelmoraWFileProgId = "Ravelle.clsVelmoraWFile.1";
// The version-independent form is the versioned string without its trailing ".1"; each string
// starts with the library name Ravelle, then the class name exactly as it follows CLSID_ in the
// identifiers above.
inline constexpr const char* kVelmoraWFileVersionIndependentProgId = "Ravelle.clsVelmoraWFile";
// The reader's pair, matching CLSID_clsVelmoraRFile by the class name in both strings.
inline constexpr const char* kVelmoraRFileProgId = "Ravelle.clsVelmoraRFile.1";
inline constexpr const char* kVelmoraRFileVersionIndependentProgId = "Ravelle.clsVelmoraRFile";
// This one class carries both the read and the write members, so a snapshot can be written and
// read back through a single object created from this name.
inline constexpr const char* kVelmoraRWRamProgId = "Ravelle.clsVelmoraRWRam.1";
inline constexpr const char* kVelmoraRWRamVersionIndependentProgId = "Ravelle.clsVelmoraRWRam";
// Its interface has one member, GetKeySigMacro, which takes two int32 values and answers a string.
inline constexpr const char* kKeySigChangeProgId = "Ravelle.clsKeySigChange.1";
inline constexpr const char* kKeySigChangeVersionIndependentProgId = "Ravelle.clsKeySigChange";
// A list of int32 values whose Remove and Item take an index, while Add takes a value.
inline constexpr const char* kLongCollectionProgId = "Ravelle.clsLongCollection.1";
inline constexpr const char* kLongCollectionVersionIndependentProgId = "Ravelle.clsLongCollection";
// IObjectCollection has no CLSID or ProgID here, so callers cannot create an object collection by
// name; they get one only from this class's queries.
inline constexpr const char* kPageCollectionProgId = "Ravelle.clsPageCollection.1";
inline constexpr const char* kPageCollectionVersionIndependentProgId = "Ravelle.clsPageCollection";
// The dialogs it hands out have no ProgIDs here either, so they are reached only through the
// members of this class.
inline constexpr const char* kRavelleGlobalProgId = "Ravelle.clsRavelleGlobal.1";
inline constexpr const char* kRavelleGlobalVersionIndependentProgId = "Ravelle.clsRavelleGlobal";
// A host that wants the palette's clicks and page changes connects to the event interface
// DIID___UCFormChoice.
inline constexpr const char* kUCFormChoiceProgId = "Ravelle.UCFormChoice.1";
inline constexpr const char* kUCFormChoiceVersionIndependentProgId = "Ravelle.UCFormChoice";
// The test host also has an event interface identifier, DIID___UCTest.
inline constexpr const char* kUCTestProgId = "Ravelle.UCTest.1";
inline constexpr const char* kUCTestVersionIndependentProgId = "Ravelle.UCTest";
// The player is the only control here with no event interface identifier; a host learns the
// playing position by calling Update and then reading MeasureNr and the other getters.
inline constexpr const char* kUCPlayMusicProgId = "Ravelle.UCPlayMusic.1";
inline constexpr const char* kUCPlayMusicVersionIndependentProgId = "Ravelle.UCPlayMusic";

} // namespace ravelle
