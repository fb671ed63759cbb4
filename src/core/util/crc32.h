#pragma once
// CRC-32 (the polynomial of zip and PNG, reflected 0xEDB88320), to tell a
// line of an append-only file that a crash or a disk damaged from one that
// was written whole.

#include <cstdint>
#include <string_view>

namespace quindle {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace quindle
