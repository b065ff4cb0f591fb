// Screenshot: SDL's software renderer over an RGBA surface, which needs no video driver.
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SceneDraw.h"
#include "engine/sdl/SdlCanvas.h"

namespace fe {
namespace {

// At most this many bands, each on a thread; a band is at least kMinBandRows rows.
constexpr int kMaxBands = 4;
constexpr int kMinBandRows = 64;

// One band of rows: filtered, deflated and checked on its own thread.
struct Band {
    int                        firstRow = 0, rows = 0;
    bool                       last = false;
    std::vector<unsigned char> deflated;
    uLong                      adler = 1;
    uLong                      length = 0;  // bytes before compression
    bool                       ok = false;
};

// Each row as PNG wants it: the Sub filter's byte, then every byte minus the one a pixel to its left.
// Flat colour becomes runs of zeros, which run-length deflate squeezes at memory speed.
void FilterRows(const Bitmap& pixels, const Band& band, std::vector<unsigned char>& out) {
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(pixels.width) * 3;
    out.resize(rowBytes * band.rows);
    for (int r = 0; r < band.rows; ++r) {
        const std::uint8_t* in =
            pixels.rgba.data() + static_cast<std::size_t>(band.firstRow + r) * pixels.width * 4;
        unsigned char* row = out.data() + rowBytes * r;
        row[0] = 1;
        std::uint8_t left[3] = {0, 0, 0};
        for (int x = 0; x < pixels.width; ++x, in += 4) {
            for (int c = 0; c < 3; ++c) {
                row[1 + x * 3 + c] = static_cast<unsigned char>(in[c] - left[c]);
                left[c] = in[c];
            }
        }
    }
}

// A raw deflate stream of the band; all but the last end on a byte boundary (a sync flush), so the bands
// join into one stream.
void Compress(const Bitmap& pixels, Band& band) {
    std::vector<unsigned char> filtered;
    FilterRows(pixels, band, filtered);
    band.length = static_cast<uLong>(filtered.size());
    band.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    band.deflated.resize(deflateBound(&z, static_cast<uLong>(filtered.size())) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = band.deflated.data();
    z.avail_out = static_cast<uInt>(band.deflated.size());
    const int result = deflate(&z, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = band.last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    band.deflated.resize(z.total_out);
    deflateEnd(&z);
}

void PutU32(unsigned char* at, uLong value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// One PNG chunk: length, type, data, CRC of type and data.
bool WriteChunk(std::FILE* file, std::string_view type, const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    PutU32(head, static_cast<uLong>(size));
    std::memcpy(head + 4, type.data(), 4);
    uLong crc = crc32(0, head + 4, 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    unsigned char tail[4];
    PutU32(tail, crc);
    return std::fwrite(head, 1, 8, file) == 8 && (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

}  // namespace

bool SaveOpaquePng(const Bitmap& pixels, const std::filesystem::path& file) {
    if (pixels.empty()) {
        Log::Write("Could not write the picture " + file.string() + ": it is empty");
        return false;
    }
    const int         bands = std::clamp(pixels.height / kMinBandRows, 1, kMaxBands);
    std::vector<Band> work(bands);
    for (int b = 0; b < bands; ++b) {
        work[b].firstRow = pixels.height * b / bands;
        work[b].rows = pixels.height * (b + 1) / bands - work[b].firstRow;
        work[b].last = b + 1 == bands;
    }
    {
        std::vector<std::jthread> threads;
        for (int b = 1; b < bands; ++b) {
            try {
                threads.emplace_back([&pixels, &band = work[b]] { Compress(pixels, band); });
            } catch (const std::system_error&) {
                Compress(pixels, work[b]);  // no thread to spare: this band here
            }
        }
        Compress(pixels, work[0]);
    }
    uLong adler = work[0].adler;
    for (int b = 1; b < bands; ++b)
        adler = adler32_combine(adler, work[b].adler, static_cast<z_off_t>(work[b].length));
    if (!std::all_of(work.begin(), work.end(), [](const Band& band) { return band.ok; })) {
        Log::Write("Could not write the picture " + file.string() + ": compression failed");
        return false;
    }

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) {
        Log::Write("Could not write the picture " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char                  header[13] = {};
    PutU32(header, static_cast<uLong>(pixels.width));
    PutU32(header + 4, static_cast<uLong>(pixels.height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    // The zlib stream's two-byte header (deflate, 32 KiB window, fastest) and its closing checksum.
    static constexpr unsigned char kZlibHeader[2] = {0x78, 0x01};
    unsigned char                  trailer[4];
    PutU32(trailer, adler);
    bool ok = std::fwrite(kSignature, 1, sizeof kSignature, out.get()) == sizeof kSignature &&
              WriteChunk(out.get(), "IHDR", header, sizeof header) &&
              WriteChunk(out.get(), "IDAT", kZlibHeader, sizeof kZlibHeader);
    for (const Band& band : work)
        ok = ok && WriteChunk(out.get(), "IDAT", band.deflated.data(), band.deflated.size());
    ok = ok && WriteChunk(out.get(), "IDAT", trailer, sizeof trailer) &&
         WriteChunk(out.get(), "IEND", nullptr, 0);
    ok = std::fflush(out.get()) == 0 && ok;
    if (!ok) Log::Write("Could not write the picture " + file.string() + ": " + std::strerror(errno));
    return ok;
}

Bitmap RenderToPixels(Scene& scene, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Write("Could not draw the screen: bad size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return {};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Write(std::string("Could not draw the screen: ") + SDL_GetError());
        return {};
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Write(std::string("Could not draw the screen: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return {};
    }
    {
        SdlCanvas canvas(renderer);
        canvas.Draw(BuildDrawList(scene, Viewport::Fit(width, height)));
        SDL_RenderPresent(renderer);
    }
    Bitmap out(width, height);
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y)
        std::memcpy(
            out.rgba.data() + static_cast<std::size_t>(y) * width * 4,
            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
            static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(surface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // The software renderer leaves alpha as it blended; a screenshot is opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

bool SaveScreenshot(Scene& scene, const std::filesystem::path& file, int width, int height) {
    const Bitmap pixels = RenderToPixels(scene, width, height);
    return !pixels.empty() && SaveOpaquePng(pixels, file);
}

}  // namespace fe
