/*
 * Checks the AES-ECB, Base64 and MD5 helpers against published vectors, round trips and malformed
 * input. The AES tests depend on each block being encrypted on its own, which lets them compare or
 * decrypt single blocks apart from the rest. One test chains encryption and Base64 in both
 * directions, as a stored record would need. Rejected input has to give a false result, and where
 * the value is checked it must be empty.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/crypto/Crypto.h"

using platform::AesEcbDecrypt;
using platform::AesEcbEncrypt;
using platform::AsBytes;
using platform::Base64Decode;
using platform::Base64Encode;
using platform::Md5Hex;

namespace {

// Reads two digits as one byte, so "0202" gives two bytes of 2. A single digit left over at the
// end is dropped.
std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// The length is capped at what is there, so a result that came out too short compares as unequal
// and is not read past its end.
std::vector<uint8_t> Prefix(const std::vector<uint8_t>& bytes, size_t n) {
    return {bytes.begin(), bytes.begin() + static_cast<long>(std::min(n, bytes.size()))};
}

// The last three fields are hex text. The key's length selects the cipher: 32 digits are 16 bytes
// for AES-128, and 64 digits are 32 bytes for AES-256.
struct AesVector {
    const char* name;
    const char* key;
    const char* plaintext;
    const char* ciphertext;
};

// NIST SP 800-38A F.1.1 and F.1.5 (four blocks each) and FIPS-197 C.1 and C.3.
const AesVector kAesVectors[] = {
    {"sp800_38a_aes128", "2b7e151628aed2a6abf7158809cf4f3c",
     "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
    {"sp800_38a_aes256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
     "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
    {"fips197_aes128", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"fips197_aes256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

}  // namespace

TEST(AesEcb, KnownAnswerVectorsEncryptBlockByBlockThenAddOnePadBlock) {
    for (const AesVector& v : kAesVectors) {
        SCOPED_TRACE(v.name);
        auto key = Hex(v.key);
        auto plain = Hex(v.plaintext);
        auto expected = Hex(v.ciphertext);
        auto encrypted = AesEcbEncrypt(key, plain);
        ASSERT_TRUE(encrypted) << encrypted.error;
        // Whole blocks in, so PKCS7 adds a full block of 0x10 after them.
        ASSERT_EQ(encrypted.value.size(), plain.size() + 16);
        // The published ciphertext has no padding, so it is compared with the leading blocks
        // alone.
        EXPECT_EQ(Prefix(encrypted.value, expected.size()), expected);
        // In ECB equal blocks give equal ciphertext under one key. Encrypting sixteen bytes of
        // 0x10 separately therefore shows what the last block must be; the call adds padding of
        // its own, which is cut off again.
        auto padBlock = AesEcbEncrypt(key, std::vector<uint8_t>(16, 0x10));
        ASSERT_TRUE(padBlock);
        EXPECT_EQ(std::vector<uint8_t>(encrypted.value.end() - 16, encrypted.value.end()),
                  Prefix(padBlock.value, 16));

        auto decrypted = AesEcbDecrypt(key, encrypted.value);
        ASSERT_TRUE(decrypted) << decrypted.error;
        EXPECT_EQ(decrypted.value, plain);
    }
}

TEST(AesEcb, PaddingAlwaysAddsBetweenOneAndSixteenBytes) {
    auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    // Plaintext length and ciphertext length. The output is the next multiple of 16 above the
    // input, so 15 gives 16 but 16 already gives 32.
    const std::pair<size_t, size_t> sizes[] = {{0, 16},  {1, 16},  {15, 16}, {16, 32},
                                               {17, 32}, {31, 32}, {32, 48}};
    for (auto [in, out] : sizes) {
        SCOPED_TRACE(in);
        std::vector<uint8_t> plain(in, 0x41);
        auto encrypted = AesEcbEncrypt(key, plain);
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(encrypted.value.size(), out);
        auto decrypted = AesEcbDecrypt(key, encrypted.value);
        ASSERT_TRUE(decrypted) << decrypted.error;
        EXPECT_EQ(decrypted.value, plain);
    }
}

TEST(AesEcb, DecryptRejectsBadPaddingAndAcceptsGoodPadding) {
    auto key = Hex("000102030405060708090a0b0c0d0e0f");
    // Each case is one block whose last bytes act as the padding once decrypted on its own.
    struct Case {
        // The last byte says how many padding bytes there are, and all of them must hold that
        // number. 00, 11 and ff lie outside 1 to 16. 0302 asks for two bytes of 2 but finds a 3
        // before the last, and 0103 asks for three bytes of 3.
        const char* lastBytes;
        int kept;  // plaintext bytes left, or -1 for an error
    } cases[] = {
        {"01", 15}, {"0202", 14}, {"00", -1}, {"11", -1}, {"ff", -1}, {"0302", -1}, {"0103", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastBytes);
        auto tail = Hex(c.lastBytes);
        // The filler 0x5a is no valid padding value, so it cannot complete a padding by accident.
        std::vector<uint8_t> block(16 - tail.size(), 0x5a);
        block.insert(block.end(), tail.begin(), tail.end());
        auto encrypted = AesEcbEncrypt(key, block);
        ASSERT_TRUE(encrypted);
        // ECB: the first ciphertext block alone decrypts to exactly this block.
        auto decrypted = AesEcbDecrypt(key, Prefix(encrypted.value, 16));
        if (c.kept < 0) {
            EXPECT_FALSE(decrypted);
            // A refused padding must not hand out the decrypted bytes.
            EXPECT_TRUE(decrypted.value.empty());
        } else {
            ASSERT_TRUE(decrypted) << decrypted.error;
            EXPECT_EQ(decrypted.value, Prefix(block, static_cast<size_t>(c.kept)));
        }
    }
}

TEST(AesEcb, TamperedLastByteOrWrongLengthIsAnError) {
    auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    auto encrypted = AesEcbEncrypt(key, AsBytes("{\"coins\":100}"));
    ASSERT_TRUE(encrypted);
    auto tampered = encrypted.value;
    // One changed bit scrambles the whole decrypted block. The 13-byte text was padded with three
    // bytes of 3, and these no longer come out, so the unpadding fails. Key and text are fixed, so
    // the outcome is the same in each run.
    tampered.back() ^= 0x01;
    EXPECT_FALSE(AesEcbDecrypt(key, tampered));

    // Ciphertext has to be a whole number of blocks and at least one, because even empty plaintext
    // is padded to 16 bytes. That makes length 0 an error too.
    for (size_t length : {0u, 1u, 15u, 17u, 31u}) {
        SCOPED_TRACE(length);
        auto result = AesEcbDecrypt(key, std::vector<uint8_t>(length, 0x33));
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(AesEcb, KeysOtherThanSixteenOrThirtyTwoBytesAreErrors) {
    // 24 bytes would be a valid AES-192 key, but these functions take 16 or 32 only.
    for (size_t length : {0u, 8u, 15u, 17u, 24u, 31u, 33u, 64u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> key(length, 7);
        EXPECT_FALSE(AesEcbEncrypt(key, AsBytes("text")));
        EXPECT_FALSE(AesEcbDecrypt(key, std::vector<uint8_t>(16, 0)));
    }
}

TEST(AesEcb, TextKeyRoundTripsAUtf8RecordThroughBase64LikeTheSaveFile) {
    const std::string key = "Zq!7rB#x2LmW&9pK";  // 16 characters: AES-128
    const std::string record = R"({"nickName":"骑手","coins":1200,"vip":true})";
    auto encrypted = AesEcbEncrypt(AsBytes(key), AsBytes(record));
    ASSERT_TRUE(encrypted);
    std::string stored = Base64Encode(encrypted.value);
    // The encoded text must stay on one line, without the breaks some encoders insert.
    EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);

    auto cipher = Base64Decode(stored);
    ASSERT_TRUE(cipher) << cipher.error;
    auto plain = AesEcbDecrypt(AsBytes(key), cipher.value);
    ASSERT_TRUE(plain) << plain.error;
    // Compares bytes, so the Chinese characters must return with their UTF-8 encoding intact.
    EXPECT_EQ(std::string(plain.value.begin(), plain.value.end()), record);
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // The plain lengths cover all three endings: none, one or two padding signs. The bytes fb ff
    // bf split into the values 62, 63, 62, 63 and so reach the last two characters of the
    // alphabet. The two zero bytes need an explicit length, or the string would end before them.
    const std::pair<std::string, std::string> table[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
        {std::string("\0\0", 2), "AAA="},
    };
    for (const auto& [plain, encoded] : table) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
        auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(std::string(decoded.value.begin(), decoded.value.end()), plain);
    }
}

TEST(Base64, RejectsBadCharactersLengthsAndMisplacedPadding) {
    // The decoder is strict: no whitespace or line breaks, no URL-style - and _, full groups of
    // four, and padding just at the very end. The embedded zero byte needs the explicit length of
    // 8. The literal after the escape \xa9 is split because the letters AA would otherwise be read
    // as more hex digits.
    const std::string bad[] = {
        "Zg",
        "Zg=",
        "Zm9vY",
        "Zm9v Yg==",
        "Zm9vYg==\n",
        " Zm9v",
        "Zm9-",
        "Zm9_",
        "Z===",
        "====",
        "Zg=a",
        "=Zg=",
        "Zm==Zm9v",
        std::string("Zm9v\0AAA", 8),
        "Zm9v\xc3\xa9"
        "AA",
        "Zm9 Yg==",
        "Zm9vYg=\n",
    };
    for (const std::string& view : bad) {
        SCOPED_TRACE(view);
        auto result = Base64Decode(view);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.value.empty());
    }
}

TEST(Base64, RoundTripsRandomBytesOfEveryLengthUpToAFewBlocks) {
    std::mt19937 rng(42);
    // Lengths 0 to 199 pass through each remainder of three many times, and with it each form of
    // padding.
    for (size_t length = 0; length < 200; ++length) {
        std::vector<uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        auto decoded = Base64Decode(Base64Encode(bytes));
        ASSERT_TRUE(decoded) << length;
        EXPECT_EQ(decoded.value, bytes);
    }
}

TEST(Md5, GivesLowerCaseHexOfTextOrBytes) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    // The overload for bytes must agree with the one for text on the same three characters.
    EXPECT_EQ(Md5Hex(abc), "900150983cd24fb0d6963f7d28e17f72");
}
