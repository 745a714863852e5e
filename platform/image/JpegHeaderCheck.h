#pragma once

#include <cstdint>
#include <span>

namespace platform {

// stb_image (as packaged) writes past its Huffman tables when a JPEG declares more than 256
// codes in one table. This walks the file the way its decoder does (segment by segment, over
// the entropy-coded data to the next marker) and reports whether every Huffman table it would
// build is sound. Bytes that are not a JPEG pass; a JPEG that the decoder would reject for
// other reasons passes too, since the decoder stops there on its own.
bool JpegHuffmanTablesAreSound(std::span<const uint8_t> bytes);

}  // namespace platform
