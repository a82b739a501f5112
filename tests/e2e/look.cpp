// Looks at the end-to-end tests' display: saves the game's screen as a PNG, or counts the pixels that differ
// between two pictures (PNG files or the screen, whole or a part of each). The scripts look many times a second
// while they wait, and on two cores shared by tests side by side every process started costs: so the looker runs
// once per script, beside it, and answers one request a line, keeping its connection to the display.
//
// A request is one line of fields separated by tabs; the answer is one line.
//   AREA  shot  FILE.png         the game's screen, saved; answers "ok"
//   AREA  diff  A  B  FUZZ       answers how many pixels of A and B are further apart than FUZZ percent
// A and B name a PNG file or "screen", each optionally followed by [WxH+X+Y] to take that part of it. AREA is
// empty when the game's screen is the display's root window, or WxH+X+Y where the game sits on a bigger desktop:
// that area is brought back to 240 x 320 by its nearest pixels. A request that cannot be met (a picture that
// cannot be had, a part outside its picture, two parts of different sizes) answers "error: " and why.
// Started with the fields of one request as its arguments, it answers that one and ends (for trying it by hand).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

struct Area {
  int width, height, x, y;
};

// A request that cannot be met: what the answer says.
[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

bool parseArea(const std::string& text, Area& area) {
  int used = 0;
  return std::sscanf(text.c_str(), "%dx%d+%d+%d%n", &area.width, &area.height, &area.x, &area.y, &used) == 4 &&
         used == static_cast<int>(text.size()) && area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0;
}

// The default error handler would end the looker; a refused request is answered instead. Xlib calls this inside
// XGetImage, which then gives no picture.
char xError[256];
int onXError(Display* display, XErrorEvent* error) {
  XGetErrorText(display, error->error_code, xError, sizeof xError);
  return 0;
}

// The display's connection, opened at the first look and kept.
Display* display() {
  static Display* connection = nullptr;
  if (connection == nullptr) {
    connection = XOpenDisplay(nullptr);
    if (connection == nullptr) fail("cannot open the display");
    XSetErrorHandler(onXError);
  }
  return connection;
}

// Bits of a colour channel in a pixel of the display's visual, as 0 to 255.
int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long top = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
}

Picture grabScreen(const std::string& gameArea) {
  Display* const x = display();
  const Window root = DefaultRootWindow(x);
  XWindowAttributes attributes;
  XGetWindowAttributes(x, root, &attributes);
  Area area{attributes.width, attributes.height, 0, 0};
  const bool scaled = !gameArea.empty();
  if (scaled && !parseArea(gameArea, area)) fail("the game's area is not WxH+X+Y: " + gameArea);
  if (area.x + area.width > attributes.width || area.y + area.height > attributes.height)
    fail("the game's area is not all on the display");
  xError[0] = '\0';
  XImage* image = XGetImage(x, root, area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) fail(std::string("the display gave no picture: ") + xError);
  Picture picture;
  picture.width = scaled ? 240 : area.width;
  picture.height = scaled ? 320 : area.height;
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  std::uint8_t* out = picture.rgb.data();
  for (int y = 0; y < picture.height; ++y) {
    // Nearest pixel: the one under the centre of the game pixel, as SDL scaled it up.
    const int sy = scaled ? (2 * y + 1) * area.height / (2 * picture.height) : y;
    for (int x = 0; x < picture.width; ++x) {
      const int sx = scaled ? (2 * x + 1) * area.width / (2 * picture.width) : x;
      const unsigned long pixel = XGetPixel(image, sx, sy);
      *out++ = static_cast<std::uint8_t>(channel(pixel, image->red_mask));
      *out++ = static_cast<std::uint8_t>(channel(pixel, image->green_mask));
      *out++ = static_cast<std::uint8_t>(channel(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return picture;
}

Picture readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) fail(path + ": " + image.message);
  image.format = PNG_FORMAT_RGB;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  const png_color black{0, 0, 0};  // under any transparent part
  if (!png_image_finish_read(&image, &black, picture.rgb.data(), 0, nullptr)) fail(path + ": " + image.message);
  return picture;
}

void writePng(const std::string& path, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr))
    fail(path + ": " + image.message);
}

// "screen" or a file, with an optional [WxH+X+Y]: the part named, or the whole picture.
Picture load(const std::string& name, const std::string& gameArea) {
  std::string source = name;
  Area part{};
  bool cropped = false;
  const std::size_t open = name.find('[');
  if (open != std::string::npos && name.back() == ']') {
    source = name.substr(0, open);
    if (!parseArea(name.substr(open + 1, name.size() - open - 2), part)) fail(name + ": the part is not WxH+X+Y");
    cropped = true;
  }
  Picture whole = source == "screen" ? grabScreen(gameArea) : readPng(source);
  if (!cropped) return whole;
  if (part.x + part.width > whole.width || part.y + part.height > whole.height)
    fail(name + ": the part is outside the " + std::to_string(whole.width) + " x " + std::to_string(whole.height) +
         " picture");
  Picture picture;
  picture.width = part.width;
  picture.height = part.height;
  picture.rgb.resize(static_cast<std::size_t>(part.width) * part.height * 3);
  for (int y = 0; y < part.height; ++y)
    std::memcpy(&picture.rgb[static_cast<std::size_t>(y) * part.width * 3],
                &whole.rgb[(static_cast<std::size_t>(part.y + y) * whole.width + part.x) * 3],
                static_cast<std::size_t>(part.width) * 3);
  return picture;
}

// Two pixels differ when a colour channel differs by more than FUZZ percent of its full range (ImageMagick's
// compare -fuzz, which these tests' limits were first set by, counts the same way).
long countDifferences(const Picture& a, const Picture& b, double fuzz) {
  const double limit = fuzz / 100.0 * 255.0;
  long differ = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(static_cast<int>(a.rgb[i + c]) - b.rgb[i + c]) > limit) {
        ++differ;
        break;
      }
    }
  }
  return differ;
}

// The answer to one request: its fields, the game's area first.
std::string answer(const std::vector<std::string>& fields) {
  const std::string command = fields.size() > 1 ? fields[1] : "";
  if (command == "shot" && fields.size() == 3) {
    writePng(fields[2], grabScreen(fields[0]));
    return "ok";
  }
  if (command == "diff" && fields.size() == 5) {
    char* end = nullptr;
    const double fuzz = std::strtod(fields[4].c_str(), &end);
    if (end == fields[4].c_str() || *end != '\0' || fuzz < 0) fail("not a fuzz: " + fields[4]);
    const Picture a = load(fields[2], fields[0]), b = load(fields[3], fields[0]);
    if (a.width != b.width || a.height != b.height) fail(fields[2] + " and " + fields[3] + " differ in size");
    return std::to_string(countDifferences(a, b, fuzz));
  }
  fail("not a request: AREA shot FILE, or AREA diff A B FUZZ");
}

std::string answerOrError(const std::vector<std::string>& fields) {
  try {
    return answer(fields);
  } catch (const std::exception& error) {
    return std::string("error: ") + error.what();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string said = answerOrError(std::vector<std::string>(argv + 1, argv + argc));
    std::puts(said.c_str());
    return said.rfind("error: ", 0) == 0 ? 2 : 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    std::cout << answerOrError(fields) << std::endl;  // flushed: the script waits for it
  }
  return 0;
}
