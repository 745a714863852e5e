/*
 * Tests the texture type and the image codec by passing pictures through EncodePng and DecodeImage
 * and comparing sizes, formats, pixels and error texts. Pictures come from two helpers: Gradient
 * fills a texture in memory, while WithStb has stb_image_write produce the file, which gives JPEGs
 * and grey pictures as input. Later tests cut, patch or overwrite those file bytes and expect an
 * error with a message, or else a complete texture, but nothing in between. The tests share no
 * state, and the random one has a fixed seed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "platform/image/ImageCodec.h"

#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "engine/log/Debug.h"

using engine::Rgba8;
using engine::Texture2D;
using engine::TextureFormat;
using platform::DecodeImage;
using platform::EncodePng;
using platform::PngEncoding;

namespace {

// A picture where every pixel differs, so a flipped row or swapped channel shows.
Texture2D Gradient(int width, int height, TextureFormat format) {
    // Red steps by 40 per column and green by 60 per row. In the 6 x 6 picture used below, the
    // last row's green is 300, which wraps to 44 and still differs from the other rows. A much
    // larger picture would repeat values and could hide a swap.
    Texture2D texture(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture.SetPixel(
                x, y,
                Rgba8{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                      static_cast<uint8_t>(200 - x - y), static_cast<uint8_t>(255 - x * 30 - y)});
        }
    }
    return texture;
}

// The context must be the output vector. Each call appends, so a writer that hands its file over
// in several pieces, as the JPEG writer does, still yields the whole file.
void AppendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// The first channel is 200 and the others are 90. With one channel, i % 1 is 0 for each byte, so
// the picture is plain grey 200; with two, grey is 200 and alpha 90; with three, the colour is
// (200, 90, 90).
std::vector<uint8_t> WithStb(int channels, bool jpeg) {
    const int w = 8, h = 8;
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * channels));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % channels == 0 ? 200 : 90);
    std::vector<uint8_t> out;
    if (jpeg) {
        stbi_write_jpg_to_func(AppendTo, &out, w, h, channels, pixels.data(), 95);
    } else {
        // The last argument is the row stride in bytes: the rows lie back to back without padding.
        stbi_write_png_to_func(AppendTo, &out, w, h, channels, pixels.data(), w * channels);
    }
    return out;
}

}  // namespace

TEST(Texture2D, PixelsRunFromTheTopRowAndOutsideReadsAreTransparentBlack) {
    Texture2D texture(3, 2, TextureFormat::RGB24);
    // RGB24 has nowhere to keep the alpha of 9, so the pixel reads back with alpha 255.
    texture.SetPixel(2, 0, Rgba8{1, 2, 3, 9});
    EXPECT_EQ(texture.pixels[6], 1);  // top row, third pixel
    EXPECT_EQ(texture.GetPixel(2, 0), (Rgba8{1, 2, 3, 255}));

    engine::LogCapture log;
    EXPECT_EQ(texture.GetPixel(3, 0), Rgba8{});
    EXPECT_EQ(texture.GetPixel(0, -1), Rgba8{});
    texture.SetPixel(0, 2, Rgba8{7, 7, 7, 7});
    // Two reads and one write missed the texture, and each of them logged a line.
    EXPECT_EQ(log.Count("outside the texture"), 3);
    // 3 x 2 pixels of 3 bytes make 18. Only bytes 6 to 8 are set, which shows that the write at
    // row 2 did not spill into the buffer.
    EXPECT_EQ(texture.pixels, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndTheFormatAtEitherEncoding) {
    for (PngEncoding encoding : {PngEncoding::small, PngEncoding::fast})
    for (TextureFormat format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
        // The trace packs both loop values into one number: format in the tens, encoding in the
        // units.
        SCOPED_TRACE(static_cast<int>(format) * 10 + static_cast<int>(encoding));
        Texture2D original = Gradient(5, 3, format);
        auto png = EncodePng(original, encoding);
        ASSERT_TRUE(png) << png.error;
        ASSERT_GE(png.value.size(), 8u);
        EXPECT_EQ(std::vector<uint8_t>(png.value.begin(), png.value.begin() + 8),
                  (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));

        auto decoded = DecodeImage(png.value);
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.value.width, 5);
        EXPECT_EQ(decoded.value.height, 3);
        EXPECT_EQ(decoded.value.format, format);
        EXPECT_EQ(decoded.value.pixels, original.pixels);
    }
}

TEST(ImageCodec, AlphaInTheFileDecidesRgbaOverRgb) {
    // The channel counts mean grey, grey with alpha, RGB and RGBA, so the even ones carry alpha.
    const std::pair<int, TextureFormat> table[] = {{1, TextureFormat::RGB24},
                                                   {2, TextureFormat::RGBA32},
                                                   {3, TextureFormat::RGB24},
                                                   {4, TextureFormat::RGBA32}};
    for (auto [channels, format] : table) {
        SCOPED_TRACE(channels);
        auto decoded = DecodeImage(WithStb(channels, false));
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.value.format, format);
        EXPECT_TRUE(decoded.value.IsValid());
        // Grey spreads over r, g and b.
        if (channels <= 2) {
            // The grey was written as 200 and the alpha as 90, so a decoder that took the second
            // channel for green would show 90 here.
            EXPECT_EQ(decoded.value.GetPixel(0, 0).g, 200);
        }
    }
}

TEST(ImageCodec, JpegDecodesToRgbCloseToTheColoursWritten) {
    auto jpeg = WithStb(3, true);
    ASSERT_FALSE(jpeg.empty());
    auto decoded = DecodeImage(jpeg);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.value.format, TextureFormat::RGB24);
    EXPECT_EQ(decoded.value.width, 8);
    EXPECT_EQ(decoded.value.height, 8);
    Rgba8 p = decoded.value.GetPixel(4, 4);
    // JPEG is lossy, so the colours only need to be near. The source is one flat colour, which
    // makes any pixel as good as another.
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 90, 6);
    EXPECT_NEAR(p.b, 90, 6);
}

TEST(ImageCodec, JpegWithAnOverfullHuffmanTableIsRefusedBeforeDecoding) {
    auto jpeg = WithStb(3, true);
    // The first Huffman table segment: marker, 2 length bytes, class/id, then 16 code counts.
    size_t table = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc4) {
            table = i;
            break;
        }
    }
    // Offset 0 holds the start-of-image marker, so a table at 0 can only mean that the search
    // found none.
    ASSERT_GT(table, 0u);
    // The counts begin after 2 marker bytes, 2 length bytes and 1 class/id byte, hence the 5.
    // Sixteen counts of 32 claim 512 codes, while one-byte symbols allow at most 256.
    for (size_t i = 0; i < 16; ++i) jpeg[table + 5 + i] = 0x20;  // 512 codes in one table
    auto result = DecodeImage(jpeg);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("Huffman"), std::string::npos) << result.error;
}

TEST(ImageCodec, EmptyOrInconsistentTexturesDoNotEncode) {
    EXPECT_FALSE(EncodePng(Texture2D{}));
    EXPECT_FALSE(EncodePng(Texture2D(0, 4, TextureFormat::RGB24)));
    Texture2D broken(4, 4, TextureFormat::RGBA32);
    // A 4 x 4 RGBA32 picture needs 64 bytes; with 10 left, encoding from the stated size would
    // read past the buffer.
    broken.pixels.resize(10);
    auto result = EncodePng(broken);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.value.empty());
}

TEST(ImageCodec, TruncatedPngsAreErrorsUnlessOnlyTheEndMarkerIsLost) {
    Texture2D original = Gradient(6, 6, TextureFormat::RGBA32);
    auto png = EncodePng(original).value;
    const size_t endChunk = 12;  // IEND: length, type and checksum, no data
    for (size_t length = 0; length < png.size(); ++length) {
        SCOPED_TRACE(length);
        auto result = DecodeImage(std::span<const uint8_t>(png.data(), length));
        // A cut before the last 12 bytes loses picture data or its checksum and must fail. A cut
        // inside them leaves the pixels whole, so either outcome is accepted, but a success must
        // carry all of them.
        if (length < png.size() - endChunk) {
            EXPECT_FALSE(result);
            EXPECT_TRUE(result.value.pixels.empty());
        } else if (result) {
            EXPECT_EQ(result.value.pixels, original.pixels);
        }
    }
}

TEST(ImageCodec, GarbageAndTruncatedJpegsNeverCrashAndOnlyYieldWholeTextures) {
    std::mt19937 rng(7);
    auto jpeg = WithStb(3, true);
    const std::vector<uint8_t> pngMagic = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::vector<uint8_t> jpegMagic = {0xff, 0xd8, 0xff, 0xe0};
    auto checkWhole = [](const platform::ImageResult& result) {
        if (result) {
            EXPECT_TRUE(result.value.IsValid());
            EXPECT_FALSE(result.value.IsEmpty());
        } else {
            EXPECT_FALSE(result.error.empty());
        }
    };
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 599, so empty input is covered too.
        std::vector<uint8_t> bytes(rng() % 600);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        // A third start like a real file, so the decoders get past the signature.
        const auto& magic = i % 3 == 0 ? pngMagic : jpegMagic;
        // i % 3 picks the start: 0 gets the PNG signature, 1 the JPEG one, and 2 stays random. The
        // size check keeps the copy inside short buffers.
        if (i % 3 != 2 && bytes.size() > magic.size()) std::copy(magic.begin(), magic.end(), bytes.begin());
        checkWhole(DecodeImage(bytes));
    }
    for (size_t length = 0; length < jpeg.size(); ++length) {
        checkWhole(DecodeImage(std::span<const uint8_t>(jpeg.data(), length)));
    }
    // Random bytes over a real JPEG's data.
    for (int i = 0; i < 500; ++i) {
        auto bytes = jpeg;
        for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        checkWhole(DecodeImage(bytes));
    }
}

TEST(ImageCodec, PicturesUpToTheSideLimitDecodeAndOnePixelMoreIsRefused) {
    const int limit = platform::kMaxImageSide;
    // The error text checked below spells out 4096, so a changed limit should stop the test here
    // first.
    ASSERT_EQ(limit, 4096);
    const std::tuple<int, int, bool> table[] = {
        {limit, 1, true}, {1, limit, true}, {limit + 1, 1, false}, {1, limit + 1, false}};
    for (auto [width, height, decodes] : table) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // Encoding succeeds even at 4097 pixels, so the refusal has to come from DecodeImage.
        auto png = EncodePng(Texture2D(width, height, TextureFormat::RGB24));
        ASSERT_TRUE(png) << png.error;
        auto decoded = DecodeImage(png.value);
        EXPECT_EQ(decoded.ok(), decodes) << decoded.error;
        if (decodes) {
            EXPECT_EQ(decoded.value.width, width);
        } else {
            EXPECT_NE(decoded.error.find("larger than 4096 x 4096"), std::string::npos);
        }
    }
}

TEST(ImageCodec, ASmallFileClaimingAHugePictureIsRefusedFromItsHeader) {
    auto png = EncodePng(Texture2D(2, 2, TextureFormat::RGB24)).value;
    // The IHDR chunk's width and height, big-endian, right after the signature and chunk header.
    for (int at : {16, 20}) {
        // Offset 16 is the 8-byte signature plus the chunk's 4-byte length and 4-byte type; the
        // height follows at 20. The bytes 0x2E 0xE0 are 46 * 256 + 224 = 12000. The chunk's
        // checksum is left as it was, so the size must be reported ahead of any complaint about
        // that.
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 0x2E;  // 12000: within what the decoder itself allows, so only our limit stands
        png[at + 3] = 0xE0;
    }
    auto decoded = DecodeImage(png);
    EXPECT_FALSE(decoded);
    EXPECT_NE(decoded.error.find("12000 x 12000"), std::string::npos) << decoded.error;
}
