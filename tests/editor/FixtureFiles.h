#pragma once
#include "velmora/shell/frmMain.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace vl::test {

// The fixture files of the window tests, as bytes and as the program opens them.
inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's document reader over the file.
inline com::ComPtr<com::IDispatch> openReader(const std::filesystem::path& path) {
    com::ComPtr<com::IDispatch> reader = com::createInstance(frmMain::kFileReaderProgId);
    com::callByName(reader.get(), "OpenFile", path.string());
    return reader;
}

} // namespace vl::test
