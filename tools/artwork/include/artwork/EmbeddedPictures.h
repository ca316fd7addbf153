#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Pictures that the program and its libraries carry inside themselves
// rather than as files beside the program: the palette sheets, the dialog
// buttons and previews, the paper texture, the delete symbol and the
// decorations. Each is a complete 24-bit bitmap file held in memory.
namespace artwork {

// The bitmap file of the named picture, or an empty span for an unknown name.
// Names are "<owner>/<picture>.bmp", for example "ravelle/picImages.bmp".
std::span<const std::uint8_t> embeddedPicture(std::string_view name);

std::vector<std::string_view> embeddedPictureNames();

} // namespace artwork
