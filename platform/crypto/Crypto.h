#pragma once
// The cipher, Base64 and MD5 the game needs (the legacy save file, file checks), all over OpenSSL.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Bytes, or the reason there are none (error is empty exactly on success).
struct CryptoResult {
    std::vector<uint8_t> value;
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// The bytes of a text as they are (UTF-8 stays UTF-8), for keys and plaintexts held as text.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// AES in ECB mode with PKCS7 padding; a 16-byte key gives AES-128, a 32-byte key AES-256,
// any other length is an error. Encrypting always adds padding (an empty plaintext gives one block).
CryptoResult AesEcbEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> plaintext);
// A ciphertext that is empty, not whole blocks, or whose padding does not check out is an error.
CryptoResult AesEcbDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> ciphertext);

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
// Strict: the length must be a multiple of 4, only the standard alphabet, "=" only as the last
// one or two characters; no whitespace. Anything else is an error.
CryptoResult Base64Decode(std::string_view text);

// The MD5 digest as 32 lower-case hex digits.
std::string Md5Hex(std::span<const uint8_t> bytes);
std::string Md5Hex(std::string_view text);

}  // namespace platform
