#pragma once
#include "platform/com/Guid.h"

// The fixed identifiers of the library's classes and interfaces, and the
// ProgIDs the program creates the classes by. Kept together so that a class
// added later takes the next free entries here and nowhere else.
namespace ravelle {

inline constexpr com::IID IID_IChunkWriter = {0xB7203056, 0x3E9D, 0x4AC6, {0x96, 0xA7, 0x5F, 0x97, 0x3B, 0xCB, 0x68, 0x22}};  // {B7203056-3E9D-4AC6-96A7-5F973BCB6822}
inline constexpr com::IID IID_IChunkReader = {0x614AAED2, 0x47C9, 0x40A0, {0x8A, 0x02, 0xEC, 0xB0, 0x35, 0x4B, 0x1E, 0xC9}};  // {614AAED2-47C9-40A0-8A02-ECB0354B1EC9}
inline constexpr com::IID IID__clsVelmoraWFile = {0xCD10A8FA, 0x0F28, 0x45D8, {0xB5, 0x63, 0x19, 0x5B, 0x97, 0x77, 0x96, 0x63}};  // {CD10A8FA-0F28-45D8-B563-195B97779663}
inline constexpr com::IID IID__clsVelmoraRFile = {0x4C91A093, 0x8EE3, 0x434D, {0x9E, 0x44, 0x5A, 0x3F, 0x28, 0x96, 0xD7, 0x63}};  // {4C91A093-8EE3-434D-9E44-5A3F2896D763}
inline constexpr com::IID IID__clsKeySigChange = {0xD69263AE, 0x58CF, 0x466F, {0xA8, 0x93, 0xFF, 0x1D, 0x2B, 0xE4, 0x00, 0xD7}};  // {D69263AE-58CF-466F-A893-FF1D2BE400D7}
inline constexpr com::IID IID__clsLongCollection = {0x8ACCEE2D, 0x1F3F, 0x4A86, {0xBD, 0x9F, 0x28, 0x0D, 0x08, 0x56, 0x1C, 0xEB}};  // {8ACCEE2D-1F3F-4A86-BD9F-280D08561CEB}
inline constexpr com::IID IID__clsPageCollection = {0x6B98FA5D, 0x6891, 0x498E, {0xA2, 0x42, 0x60, 0x4E, 0x8D, 0x5E, 0xDA, 0x69}};  // {6B98FA5D-6891-498E-A242-604E8D5EDA69}
inline constexpr com::IID IID_IObjectCollection = {0x574B8827, 0x1384, 0x4DC3, {0xB8, 0xAD, 0x9A, 0xC4, 0xA4, 0x1F, 0x27, 0xE1}};  // {574B8827-1384-4DC3-B8AD-9AC4A41F27E1}

inline constexpr com::CLSID CLSID_clsVelmoraWFile = {0x89F6D832, 0xD1E7, 0x4BA8, {0xB9, 0xBC, 0x2D, 0xD4, 0xF0, 0x7B, 0x84, 0x38}};  // {89F6D832-D1E7-4BA8-B9BC-2DD4F07B8438}
inline constexpr com::CLSID CLSID_clsVelmoraRFile = {0x8E34C93C, 0xA2C0, 0x427A, {0xB6, 0xAD, 0x08, 0x61, 0x98, 0xD0, 0xD1, 0xD9}};  // {8E34C93C-A2C0-427A-B6AD-086198D0D1D9}
inline constexpr com::CLSID CLSID_clsVelmoraRWRam = {0xCAC0F382, 0x2221, 0x4D48, {0x8B, 0x1D, 0x49, 0x9C, 0xF2, 0x46, 0x77, 0xD3}};  // {CAC0F382-2221-4D48-8B1D-499CF24677D3}
inline constexpr com::CLSID CLSID_clsKeySigChange = {0xA5874C13, 0x16B4, 0x4F57, {0x9D, 0x72, 0x70, 0x95, 0x17, 0x3B, 0x58, 0x5A}};  // {A5874C13-16B4-4F57-9D72-7095173B585A}
inline constexpr com::CLSID CLSID_clsLongCollection = {0x3D5B3A6B, 0x2F41, 0x4C8A, {0xA6, 0xF0, 0x60, 0x48, 0xD8, 0x23, 0xCE, 0x2D}};  // {3D5B3A6B-2F41-4C8A-A6F0-6048D823CE2D}
inline constexpr com::CLSID CLSID_clsPageCollection = {0xF60F0C1F, 0xE8DE, 0x4AC8, {0xB7, 0xBC, 0xEB, 0x49, 0x13, 0xEC, 0x29, 0x13}};  // {F60F0C1F-E8DE-4AC8-B7BC-EB4913EC2913}

// ProgIDs: the library and the class, as the program names them; the
// versioned form adds ".1".
inline constexpr const char* kProgIdVelmoraWFile = "Ravelle.clsVelmoraWFile";
inline constexpr const char* kProgIdVelmoraRFile = "Ravelle.clsVelmoraRFile";
inline constexpr const char* kProgIdVelmoraRWRam = "Ravelle.clsVelmoraRWRam";
inline constexpr const char* kProgIdKeySigChange = "Ravelle.clsKeySigChange";
inline constexpr const char* kProgIdLongCollection = "Ravelle.clsLongCollection";
inline constexpr const char* kProgIdPageCollection = "Ravelle.clsPageCollection";

} // namespace ravelle
