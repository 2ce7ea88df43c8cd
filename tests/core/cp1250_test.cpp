/*
 * Checks the conversion between UTF-8 and code page 1250 in both directions, and the observer name
 * built on it with its limit of 19 characters. Encoding yields no value at all for text it cannot
 * represent, and the name refuses such text in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp1250.hpp"
#include "core/observer_name.hpp"

namespace macularium {
namespace {

TEST(Cp1250, MapsEveryCzechLetterBothWays) {
    const std::string letters = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
    // The bytes follow the order of the letters above, first the fifteen small ones, then the
    // fifteen capitals; a letter added to one list needs its byte at the same place in the other.
    const std::vector<std::uint8_t> bytes = {
        0xE1, 0xE8, 0xEF, 0xE9, 0xEC, 0xED, 0xF2, 0xF3, 0xF8, 0x9A, 0x9D, 0xFA, 0xF9, 0xFD, 0x9E,
        0xC1, 0xC8, 0xCF, 0xC9, 0xCC, 0xCD, 0xD2, 0xD3, 0xD8, 0x8A, 0x8D, 0xDA, 0xD9, 0xDD, 0x8E};
    EXPECT_EQ(encodeCp1250(letters), bytes);
    EXPECT_EQ(decodeCp1250(bytes), letters);
}

TEST(Cp1250, EveryByteSurvivesDecodeAndEncode) {
    std::vector<std::uint8_t> all(256);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    // Holds only if no two bytes decode to the same character and each decoded character can be
    // encoded again.
    EXPECT_EQ(encodeCp1250(decodeCp1250(all)), all);
    // The five bytes the code page leaves undefined become the C1 controls of the same number.
    for (const std::uint8_t undefined : std::vector<std::uint8_t>{0x81, 0x83, 0x88, 0x90, 0x98}) {
        EXPECT_EQ(cp1250ToUnicode(undefined), char32_t{undefined});
    }
    EXPECT_EQ(cp1250ToUnicode(0x80), U'€');
    EXPECT_EQ(cp1250ToUnicode(0xFF), U'˙');
}

TEST(Cp1250, RefusesWhatItCannotEncode) {
    // One bad character refuses the whole text: ł and € are in the code page, but the two
    // characters after them are not.
    const std::string refused[] = {
        "Ж",             // Cyrillic
        "ł€日本",        // partly outside
        "😀",             // outside the BMP
        "\xC3",          // cut UTF-8 sequence
        "\xC0\x80",      // overlong NUL
        "\xED\xA0\x80",  // surrogate
        "\xFF",
    };
    for (const auto& text : refused) {
        EXPECT_FALSE(encodeCp1250(text).has_value()) << text;
    }
}

TEST(ObserverName, HoldsAtMostNineteenCharacters) {
    // The length counts characters, not UTF-8 bytes: the two accented letters take two bytes each,
    // so these 14 characters are 16 bytes long.
    EXPECT_EQ(ObserverName::fromUtf8("Novák/Ondřejov")->length(), 14U);
    EXPECT_TRUE(ObserverName::fromUtf8("ŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘ").has_value());  // 19 letters, 38 bytes
    EXPECT_FALSE(ObserverName::fromUtf8("ŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘŘ").has_value());
    EXPECT_FALSE(ObserverName::fromUtf8("Ж").has_value());
    const std::vector<std::uint8_t> long25(25, 'x');
    // Bytes in the code page are cut to the limit, whereas fromUtf8 refuses a name that is too
    // long.
    EXPECT_EQ(ObserverName::truncatedFromCp1250(long25).length(), 19U);
    EXPECT_EQ(ObserverName::fromUtf8("Šťastný")->toUtf8(), "Šťastný");
}

}  // namespace
}  // namespace macularium
