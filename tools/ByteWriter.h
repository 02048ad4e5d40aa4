// Numbers and text put into a byte buffer in the byte order a file format wants.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assets {

using Bytes = std::vector<uint8_t>;

inline void put16le(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void put32le(Bytes& b, uint32_t v)
{
    put16le(b, v & 0xffff);
    put16le(b, v >> 16);
}

inline void put16be(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

inline void put32be(Bytes& b, uint32_t v)
{
    put16be(b, v >> 16);
    put16be(b, v & 0xffff);
}

inline void putText(Bytes& b, std::string_view s)
{
    for (char c : s)
        b.push_back(uint8_t(c));
}

} // namespace assets
