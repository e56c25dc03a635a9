// The plug-in property list that both builds of the module carry, byte for byte, and where
// its fields lie, for tests of the readers that find it and of the scan that checks it.
#ifndef TESTS_SUPPORT_PROPERTY_LIST_BYTES_H
#define TESTS_SUPPORT_PROPERTY_LIST_BYTES_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// Four-character codes stand in reverse order.
// clang-format off
inline const std::vector<uint8_t> kPropertyList = {
    0x01, 0x00,                                            // format 1
    0x00, 0x00, 0x00, 0x00,                                // list version 0
    0x04, 0x00, 0x00, 0x00,                                // 4 properties
    'E', 'B', 'D', 'A', 'd', 'n', 'i', 'k', 0, 0, 0, 0, 4, 0, 0, 0,   // 10: kind
    'A', 'E', 'P', 'S',                                                // 26:   'SPEA'
    'E', 'B', 'D', 'A', 's', 'r', 'v', 'i', 0, 0, 0, 0, 4, 0, 0, 0,   // 30: ivrs
    2, 0, 0, 0,                                                        // 46:   2
    'E', 'B', 'D', 'A', '6', '8', 'x', 'w', 0, 0, 0, 0, 12, 0, 0, 0,  // 50: wx86
    'P', 'l', 'u', 'g', 'i', 'n', 'M', 'a', 'i', 'n', 0, 0,           // 66
    'E', 'B', 'D', 'A', 'm', 'n', 'i', 'p', 0, 0, 0, 0, 12, 0, 0, 0,  // 78: pinm
    'T', 'u', 't', 'o', 'r', 'i', 'a', 'l', 0, 0, 0, 0,               // 94
};
// clang-format on

// Offsets into kPropertyList.
constexpr std::size_t kCountAt = 6;
constexpr std::size_t kKindLengthAt = 22;
constexpr std::size_t kKindDataAt = 26;
constexpr std::size_t kVersionDataAt = 46;
constexpr std::size_t kEntryKeyAt = 54;
constexpr std::size_t kEntryLengthAt = 62;
constexpr std::size_t kEntryDataAt = 66;

}  // namespace testsupport

#endif
