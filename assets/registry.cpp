// Picture and wave loading, and the image and sound registries.
#include "assets/registry.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "assets/colourkey.h"
#include "assets/font.h"
#include "common/paths.h"
#include "common/system.h"
#include "platform/exit.h"
#include "platform/platform.h"
#include "platform/replace.h"

// Loaded once at start-up, released once by the exit handler; slots are never reused.
static SDL_Surface* imageRegistry[kImageSlots];
static uint16_t imageRegistryCount;
static Mix_Chunk* soundRegistry[kSoundSlots];
static uint16_t soundRegistryCount;

// Builds folder + name. A path that cannot be built is fatal, and the message says why rather than blaming
// the file: a game folder so deep that the path passes the system's limit, or no way to find the folder at all.
static void assetPath(char* path, const char* subfolder, const char* name) {
  char folder[kPathCapacity];
  if (folderPath(folder, sizeof folder, subfolder) && joinPath(path, kPathCapacity, folder, name)) return;
  if (errno != ENAMETOOLONG) fatalError("Cannot find the game's own folder: %s", std::strerror(errno));
  constexpr int kLongestPath = kPathCapacity - 1;
  if (!programFolder(folder, sizeof folder)) {
    fatalError("The game's folder path is too long: the system allows paths of at most %d characters", kLongestPath);
  }
  // The path is named whole: the message has room for a path at the limit and then some.
  fatalError(
      "Error loading %s%s%c%s: the game's folder path is too long, the system allows paths of at most %d "
      "characters",
      folder, subfolder, kPathSeparator, name, kLongestPath);
}

// On a 16-bit screen the plain conversion folds near-white colours such as pure white onto the same pixel
// value as the key colour, and they would vanish. Such pixels are nudged one step in blue so that only
// pixels that were the key colour in the picture stay transparent.
static void keepNearKeyPixelsOpaque(SDL_Surface* source, SDL_Surface* converted) {
  if (!(converted->flags & SDL_SRCCOLORKEY)) return;
  // The key as each surface's own pixel value: what SDL_SetColorKey was given and what the conversion carried over.
  const uint32_t sourceKey = SDL_MapRGB(source->format, kKeyColour.r, kKeyColour.g, kKeyColour.b);
  const uint32_t convertedKey = SDL_MapRGB(converted->format, kKeyColour.r, kKeyColour.g, kKeyColour.b);
  const uint32_t blueStep = 1u << converted->format->Bshift;
  SDL_LockSurface(source);
  SDL_LockSurface(converted);
  for (int y = 0; y < converted->h; ++y) {
    for (int x = 0; x < converted->w; ++x) {
      if (readPixel(converted, x, y) != convertedKey || readPixel(source, x, y) == sourceKey) continue;
      const uint32_t nudged = convertedKey ^ blueStep;
      auto* p = static_cast<Uint8*>(converted->pixels) + y * converted->pitch + x * converted->format->BytesPerPixel;
      std::memcpy(p, &nudged, converted->format->BytesPerPixel);  // little-endian: the low bytes
    }
  }
  SDL_UnlockSurface(converted);
  SDL_UnlockSurface(source);
}

// The sounds are small; a file over this is no sound of the game's.
constexpr size_t kAssetFileLimit = size_t{16} << 20;

// The file at `path` as a stream over its bytes in memory (into *bytes, which the caller frees once the stream is
// read), or none with SDL's error telling why: only a regular file is read, never waited on (a FIFO or a device in
// place of a sound would hold the game in the library's open).
static SDL_RWops* assetStream(const char* path, char** bytes) {
  size_t length = 0;
  *bytes = platform::readWholeFile(path, kAssetFileLimit, &length);
  if (*bytes == nullptr) {
    SDL_SetError("%s%s", platform::fileError(errno), errno == EFBIG ? " (over 16 MiB)" : "");
    return nullptr;
  }
  return SDL_RWFromConstMem(*bytes, static_cast<int>(length));
}

// The picture file at path with the key colour set, or none when it cannot be read. The library opens it by its
// name (on the page too, whose picture reader knows files by name), once it is seen to be a regular file, which
// the library's open then never waits on.
static SDL_Surface* readKeyedPicture(const char* path) {
  if (!platform::isRegularFile(path)) {
    SDL_SetError("%s", platform::fileError(errno));
    return nullptr;
  }
  SDL_Surface* picture = IMG_Load(path);
  if (picture == nullptr) return nullptr;
  SDL_SetColorKey(picture, SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, kKeyColour.r, kKeyColour.g, kKeyColour.b));
  return picture;
}

SDL_Surface* loadImage(const char* name, bool convert, bool alpha) {
  char path[kPathCapacity];
  assetPath(path, kImagesFolder, name);
  SDL_Surface* picture = readKeyedPicture(path);
  if (picture == nullptr) fatalError("Error loading %s: %s", path, IMG_GetError());
  if (!convert) return picture;
  SDL_Surface* converted = alpha ? SDL_DisplayFormatAlpha(picture) : SDL_DisplayFormat(picture);
  if (converted == nullptr) fatalError("Error loading %s: %s", path, SDL_GetError());
  if (!alpha) keepNearKeyPixelsOpaque(picture, converted);
  SDL_FreeSurface(picture);
  return converted;
}

SDL_Surface* loadOptionalImage(const char* name) {
  char folder[kPathCapacity], path[kPathCapacity];
  if (!folderPath(folder, sizeof folder, kImagesFolder) || !joinPath(path, sizeof path, folder, name)) return nullptr;
  return readKeyedPicture(path);
}

SurfaceHandle registerImage(const char* name, bool convert, bool alpha) {
  SDL_Surface* picture = loadImage(name, convert, alpha);
  if (imageRegistryCount >= kImageSlots) {
    SDL_FreeSurface(picture);  // refused pictures are not kept, so they are released here
    return kNoHandle;
  }
  imageRegistry[imageRegistryCount] = picture;
  return imageRegistryCount++;
}

SDL_Surface* surfaceOf(SurfaceHandle handle) { return imageRegistry[handle]; }

Mix_Chunk* loadWave(const char* name) {
  char path[kPathCapacity];
  assetPath(path, kSoundsFolder, name);
  // Read here, so that a file that cannot be read is reported with the reason, not as a missing stream.
  char* bytes = nullptr;
  SDL_RWops* file = assetStream(path, &bytes);
  if (file == nullptr) fatalError("Error loading %s: %s", path, SDL_GetError());
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);  // the chunk holds its own copy of the samples
  std::free(bytes);
  if (chunk == nullptr) fatalError("Error loading %s: %s", path, Mix_GetError());
  return chunk;
}

SoundHandle registerSound(const char* name) {
  Mix_Chunk* chunk = loadWave(name);
  if (soundRegistryCount >= kSoundSlots) {
    // The game registers three; a sixth would overrun the table, so it is released and refused.
    Mix_FreeChunk(chunk);
    return kNoHandle;
  }
  soundRegistry[soundRegistryCount] = chunk;
  return soundRegistryCount++;
}

Mix_Chunk* chunkOf(SoundHandle handle) { return soundRegistry[handle]; }

void clearRegistries() {
  std::memset(imageRegistry, 0, sizeof imageRegistry);
  std::memset(soundRegistry, 0, sizeof soundRegistry);
  clearFontRegistry();
  // Not after a fatal error, which may strike while a table is half filled; SDL's shutdown frees it all anyway.
  platform::atExit(freeRegistries, false);
}

void freeRegistries() {
  for (uint16_t i = 0; i < imageRegistryCount; ++i) SDL_FreeSurface(imageRegistry[i]);
  freeFontRegistry();
  for (uint16_t i = 0; i < soundRegistryCount; ++i) Mix_FreeChunk(soundRegistry[i]);
  // Counts are reset too, so a test that starts the game again finds empty tables.
  imageRegistryCount = soundRegistryCount = 0;
}

uint16_t imageCount() { return imageRegistryCount; }

uint32_t readPixel(SDL_Surface* surface, int x, int y) {
  const int bytes = surface->format->BytesPerPixel;
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
  switch (bytes) {
    case 1: return *p;
    case 2: {
      Uint16 v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 3: return p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
    case 4: {
      Uint32 v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: return 0;
  }
}

SDL_Surface* createBlankSurface(int w, int h) {
  SDL_Surface* raw = SDL_CreateRGBSurface(SDL_HWSURFACE, w, h, 24, 0, 0, 0, 0);
  if (raw == nullptr) fatalError("CreateRGBSurface failed: %s\n", SDL_GetError());
  SDL_Surface* converted = SDL_DisplayFormat(raw);
  SDL_FreeSurface(raw);
  if (converted == nullptr) fatalError("CreateRGBSurface failed: %s\n", SDL_GetError());
  return converted;
}

void blitPart(SDL_Surface* picture, const Rect& source, int x, int y) {
  if (picture == nullptr) return;
  SDL_Rect src = {source.x, source.y, source.w, source.h};
  SDL_Rect dst = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};  // the blit clips dst, so a fresh one
  SDL_BlitSurface(picture, &src, screen, &dst);
}

void blitCentred(SDL_Surface* picture, const Rect& source) {
  blitPart(picture, source, (kScreenWidth - source.w) / 2, (kScreenHeight - source.h) / 2);
}
