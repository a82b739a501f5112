// PNG output through libpng and a hand-written RIFF WAVE writer.
#include "files.h"

#include <png.h>

#include <cstdio>

// Writes w x h pixels of 8-bit channels, `channels` a pixel (3 RGB, 4 RGBA), rows packed one after another.
static bool writePngPixels(const std::string& path, int w, int h, int channels, const uint8_t* pixels) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::fprintf(stderr, "assetgen: libpng failed on %s\n", path.c_str());
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The tightest zlib packing: the web page carries every picture, and its whole download is held under 300 KB.
  png_set_compression_level(png, 9);
  png_set_compression_mem_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * w * channels);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

bool writePng(const std::string& path, const Canvas& canvas) {
  std::vector<uint8_t> rgb;
  rgb.reserve(canvas.px.size() * 3);
  for (const Rgb& p : canvas.px) rgb.insert(rgb.end(), {p.r, p.g, p.b});
  return writePngPixels(path, canvas.w, canvas.h, 3, rgb.data());
}

// Little-endian fields of the RIFF header, whatever the host's byte order.
static void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

static void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

static void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

bool writeWav(const std::string& path, const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);  // size of the PCM format block
  put16(out, 1);   // PCM
  put16(out, 1);   // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);  // bytes per second
  put16(out, 2);                // bytes per sample frame
  put16(out, 16);               // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && written;
}

bool writePngRgba(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  return writePngPixels(path, w, h, 4, rgba.data());
}
