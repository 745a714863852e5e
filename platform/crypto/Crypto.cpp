/*
 * Wraps OpenSSL's AES-ECB, Base64 and MD5 for callers that hold plain spans and strings. Both AES
 * functions run through RunCipher, which checks key and input before it touches the cipher. AES
 * and Base64 decoding report trouble as an error text made by Failure, while Md5Hex returns an
 * empty string.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace platform {

namespace {

constexpr size_t kBlock = 16;

CryptoResult Failure(std::string reason) {
    CryptoResult result;
    result.error = std::move(reason);
    return result;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The key length alone picks the cipher; null tells RunCipher to refuse the key.
const EVP_CIPHER* CipherForKey(size_t keyLength) {
    if (keyLength == 16) return EVP_aes_128_ecb();
    if (keyLength == 32) return EVP_aes_256_ecb();
    return nullptr;
}

// One pass of the cipher; padding is PKCS7 (OpenSSL's default) both ways.
CryptoResult RunCipher(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> input) {
    const char* what = encrypt ? "AES encrypt" : "AES decrypt";
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (cipher == nullptr) {
        return Failure(std::string(what) + ": key must be 16 or 32 bytes, not " + std::to_string(key.size()));
    }
    // OpenSSL takes and returns int lengths; leaving one block of headroom keeps the padded output
    // within int as well.
    if (input.size() > static_cast<size_t>(INT_MAX) - kBlock)
        return Failure(std::string(what) + ": input too large");
    if (!encrypt && (input.empty() || input.size() % kBlock != 0)) {
        return Failure(std::string(what) + ": ciphertext of " + std::to_string(input.size()) +
                       " bytes is not whole 16-byte blocks");
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    // No initialization vector is passed, as ECB uses none.
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
        return Failure(std::string(what) + ": cipher set-up failed");
    }
    CryptoResult result;
    // Padding adds 1 to 16 bytes, so one extra block is enough. Encrypting 20 bytes reserves 36:
    // the update writes 16, the final step 16 more, and the result is cut to 32.
    result.value.resize(input.size() + kBlock);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), result.value.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return Failure(std::string(what) + ": cipher failed");
    }
    int last = 0;
    // Writes right behind the update's output. When decrypting, this is where the padding is
    // checked, so damaged data may get this far before it fails.
    if (EVP_CipherFinal_ex(context.get(), result.value.data() + written, &last) != 1) {
        return Failure(std::string(what) +
                       (encrypt ? ": cipher failed" : ": bad padding (wrong key or damaged data)"));
    }
    result.value.resize(static_cast<size_t>(written + last));
    return result;
}

// -1 for a character outside the standard alphabet.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

CryptoResult AesEcbEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> plaintext) {
    return RunCipher(true, key, plaintext);
}

CryptoResult AesEcbDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> ciphertext) {
    return RunCipher(false, key, ciphertext);
}

// Three bytes become four characters, rounded up: 5 bytes give 4 * ((5 + 2) / 3) = 8. Whole groups
// in each slice keep "=" out of the middle of the text.
std::string Base64Encode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {};
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock takes an int length: encode in slices that are whole 3-byte groups.
    constexpr size_t kSlice = size_t{3} << 20;
    size_t out = 0;
    for (size_t at = 0; at < bytes.size(); at += kSlice) {
        size_t n = std::min(kSlice, bytes.size() - at);
        // EVP_EncodeBlock also writes a null after its output. The next slice overwrites it, and
        // the last one falls on the string's own terminator.
        out += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + out),
                                                   bytes.data() + at, static_cast<int>(n)));
    }
    text.resize(out);
    return text;
}

// Checks the characters itself before decoding, because EVP_DecodeBlock skips white space at the
// start of its input. Empty text is a success with no bytes.
CryptoResult Base64Decode(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() % 4 != 0) {
        return Failure("Base64 decode: length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    size_t padding = 0;
    // The length is at least 4 here, so the second-last character exists. For "QQ==" the padding
    // is 2: OpenSSL reports 3 bytes and 3 - 2 = 1 is kept.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Just the counted padding is left out of the scan, so an "=" anywhere else, as in "A===", is
    // a bad character.
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (Base64Value(text[i]) < 0) {
            return Failure("Base64 decode: bad character at " + std::to_string(i));
        }
    }
    CryptoResult result;
    result.value.resize(text.size() / 4 * 3);
    // EVP_DecodeBlock takes an int length: decode in slices of whole 4-character groups.
    constexpr size_t kSlice = size_t{4} << 20;
    size_t out = 0;
    for (size_t at = 0; at < text.size(); at += kSlice) {
        size_t n = std::min(kSlice, text.size() - at);
        int decoded =
            EVP_DecodeBlock(result.value.data() + out,
                            reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(n));
        if (decoded < 0) return Failure("Base64 decode: malformed input");
        out += static_cast<size_t>(decoded);
    }
    // EVP_DecodeBlock counts the padded positions as zero bytes.
    result.value.resize(out - padding);
    return result;
}

std::string Md5Hex(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xa3 becomes "a3".
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}

std::string Md5Hex(std::string_view text) { return Md5Hex(AsBytes(text)); }

}  // namespace platform
