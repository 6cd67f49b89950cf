#include "platform/sdl/png_encoder.h"

#if TB_HAVE_LIBPNG
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <thread>
#else
#include <SDL_image.h>
#endif

#include "platform/sdl/sdl_handles.h"

namespace tb {

#if TB_HAVE_LIBPNG

namespace {

// Rows a band holds at least: fewer would cost more in starting a thread than it saves.
constexpr int kMinRowsPerBand = 64;
constexpr int kMaxBands = 8;
// Rows filtered and handed to deflate at a time, and how much its output grows by.
constexpr int kRowsAtATime = 16;
constexpr std::size_t kOutputStep = 64 * 1024;

// A row as deflate takes it: the filter byte and three bytes a pixel.
std::size_t filteredRowBytes(int width) { return 1 + 3 * static_cast<std::size_t>(width); }

void putBigEndian(std::vector<unsigned char>& out, uLong value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Appends one chunk: its length, type and data, and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char (&type)[5], const unsigned char* data, std::size_t size) {
  putBigEndian(out, static_cast<uLong>(size));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  putBigEndian(out, crc32_z(0, out.data() + typeAt, 4 + size));
}

// One band of rows: filtered (each row led by filter "none" and its pixels as R, G, B) and
// deflated without a zlib header. A band other than the last ends on a sync flush, which closes
// it on a byte boundary, so the bands joined make one deflate stream.
struct Band {
  int firstRow = 0;
  int rows = 0;
  bool last = false;
  std::vector<unsigned char> deflated;
  uLong adler = 0;
  bool ok = false;

  void encode(const SDL_Surface& argb) {
    const std::size_t rowBytes = filteredRowBytes(argb.w);
    // A few rows at a time, and the output grown as it comes: a screenshot's process touches
    // little memory it did not have (fresh pages cost more than deflating them).
    std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(std::min(rows, kRowsAtATime)));
    z_stream z{};
    // The fastest level: a frame is flat colours and long runs, which it finds as they stand.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    adler = adler32_z(0, nullptr, 0);
    std::size_t used = 0;
    int result = Z_OK;
    for (int done = 0; done < rows && result != Z_STREAM_ERROR;) {
      const int count = std::min(kRowsAtATime, rows - done);
      for (int y = 0; y < count; ++y) {
        // B, G, R, A in memory: see EncodePng.
        const auto* in = static_cast<const unsigned char*>(argb.pixels) +
                         static_cast<std::ptrdiff_t>(firstRow + done + y) * argb.pitch;
        unsigned char* row = raw.data() + rowBytes * static_cast<std::size_t>(y);
        *row++ = 0;
        for (int x = 0; x < argb.w; ++x, in += 4) {
          *row++ = in[2];
          *row++ = in[1];
          *row++ = in[0];
        }
      }
      const std::size_t size = rowBytes * static_cast<std::size_t>(count);
      adler = adler32_z(adler, raw.data(), size);
      done += count;
      const int flush = done < rows ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
      z.next_in = raw.data();
      z.avail_in = static_cast<uInt>(size);
      do {
        if (deflated.size() - used < kOutputStep / 2) deflated.resize(used + kOutputStep);
        z.next_out = deflated.data() + used;
        z.avail_out = static_cast<uInt>(deflated.size() - used);
        result = deflate(&z, flush);
        used = deflated.size() - z.avail_out;
        // Called again while it filled all the room it had: more may be waiting.
      } while (result != Z_STREAM_ERROR && result != Z_STREAM_END && z.avail_out == 0);
    }
    ok = (last ? result == Z_STREAM_END : result == Z_OK) && z.avail_in == 0;
    deflated.resize(used);
    deflateEnd(&z);
  }
};

int bandCount(int height, int asked) {
  int bands = asked;
  if (bands <= 0) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    bands = std::clamp(height / kMinRowsPerBand, 1, std::clamp(cores, 1, kMaxBands));
  }
  return std::clamp(bands, 1, std::max(height, 1));
}

// The PNG of an ARGB8888 picture, opaque RGB; false when zlib fails.
bool encodeArgb(const SDL_Surface& argb, int asked, std::vector<unsigned char>& out) {
  const int count = bandCount(argb.h, asked);
  std::vector<Band> bands(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    bands[i].firstRow = argb.h * i / count;
    bands[i].rows = argb.h * (i + 1) / count - bands[i].firstRow;
    bands[i].last = i == count - 1;
  }
  {
    // Deflate is most of a screenshot's time, and bands of a picture are deflated side by side.
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < bands.size(); ++i) helpers.emplace_back([&argb, &band = bands[i]] { band.encode(argb); });
    bands[0].encode(argb);
  }
  if (!std::all_of(bands.begin(), bands.end(), [](const Band& b) { return b.ok; })) return false;

  // A zlib stream around the bands: its header (deflate, 32 KiB window, fastest level), the
  // bands, and the Adler-32 of all the rows, combined from the bands' own.
  std::vector<unsigned char> idat{0x78, 0x01};
  uLong adler = bands[0].adler;
  std::size_t size = idat.size() + 4;
  for (const Band& b : bands) size += b.deflated.size();
  idat.reserve(size);
  const std::size_t rowBytes = filteredRowBytes(argb.w);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    idat.insert(idat.end(), bands[i].deflated.begin(), bands[i].deflated.end());
    const auto rawSize = static_cast<z_off_t>(rowBytes * static_cast<std::size_t>(bands[i].rows));
    if (i) adler = adler32_combine(adler, bands[i].adler, rawSize);
  }
  putBigEndian(idat, adler);

  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.insert(out.end(), std::begin(kSignature), std::end(kSignature));
  std::vector<unsigned char> header;
  putBigEndian(header, static_cast<uLong>(argb.w));
  putBigEndian(header, static_cast<uLong>(argb.h));
  // 8 bits a channel, colour type RGB, deflate, the standard filters, not interlaced.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  putChunk(out, "IHDR", header.data(), header.size());
  putChunk(out, "IDAT", idat.data(), idat.size());
  putChunk(out, "IEND", nullptr, 0);
  return true;
}

}  // namespace

bool EncodePng(SDL_Surface& surface, std::vector<unsigned char>& out, std::string* error, int bands) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (surface.w <= 0 || surface.h <= 0) return fail("the picture is empty");
  // A frame is ARGB8888, in memory B, G, R, A on this byte order, and is read as it stands; other
  // formats are converted to it first.
  sdl::Surface converted;
  SDL_Surface* argb = &surface;
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_BYTEORDER != SDL_LIL_ENDIAN) {
    converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return fail(std::string("cannot convert the picture: ") + SDL_GetError());
    argb = converted.get();
  }
  const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
  const bool encoded = encodeArgb(*argb, bands, out);
  if (locked) SDL_UnlockSurface(argb);
  return encoded || fail("the PNG encoder failed");
}

#else  // the browser build has no libpng; SDL_image's own encoder serves it

namespace {

// An SDL stream that appends to a byte buffer, for SDL_image's encoder.
SDL_RWops* bufferStream(std::vector<unsigned char>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // Only asked where the stream stands; PNG writing never moves back.
    if (whence != RW_SEEK_CUR) return SDL_SetError("a PNG buffer cannot seek");
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto& buffer = *static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), bytes, bytes + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

bool EncodePng(SDL_Surface& surface, std::vector<unsigned char>& out, std::string* error, int) {
  SDL_RWops* stream = bufferStream(out);
  if (stream && IMG_SavePNG_RW(&surface, stream, /*freedst=*/1) == 0) return true;
  if (error) *error = IMG_GetError();
  return false;
}

#endif

}  // namespace tb
