// Asset folders beside the program, picture and wave loading, and the fixed registries that own them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "app/types.h"

struct SDL_Surface;
struct Mix_Chunk;

// Paths are built in buffers of this size: at most 259 characters and the terminator.
constexpr size_t kPathCapacity = 260;
constexpr char kPathSeparator = '/';
constexpr const char* kImagesFolder = "/images";
constexpr const char* kSoundsFolder = "/sounds";
constexpr const char* kDataFolder = "/data";

constexpr int kImageSlots = 63;  // 64 slots, of which 63 are handed out
constexpr int kSoundSlots = 5;

// The program's file name up to its last separator; false when the name does not fit (buffer left empty).
bool programFolder(char* buf, size_t capacity);
// Program folder + subfolder (which starts with its separator); false, buffer untouched, when it does not fit.
bool folderPath(char* buf, size_t capacity, const char* subfolder);
// The data folder: preferences and maze files live there.
bool dataFolderPath(char* buf, size_t capacity);
// folder + separator + name into buf; false, buffer untouched, when it would not fit.
bool joinPath(char* buf, size_t capacity, const char* folder, const char* name);

// Picture from the images folder with the key colour (255, 255, 254) transparent; caller owns it.
// Missing file or failed conversion is fatal ("Error loading %s").
SDL_Surface* loadImage(const char* name, bool convert, bool alpha);
// loadImage, kept in the image registry; kNoHandle when 63 pictures are held.
SurfaceHandle registerImage(const char* name, bool convert, bool alpha);
SDL_Surface* surfaceOf(SurfaceHandle handle);

// Wave from the sounds folder as a mixer chunk; missing file or closed mixer is fatal.
Mix_Chunk* loadWave(const char* name);
// loadWave, kept in the sound registry; the game keeps within its five slots.
SoundHandle registerSound(const char* name);
Mix_Chunk* chunkOf(SoundHandle handle);

// Start-up empties the slots once; the exit handler releases images, font strips and sounds, in that order.
void clearRegistries();
void freeRegistries();
uint16_t imageCount();
uint16_t soundCount();

// Raw pixel value at (x, y) for 1 to 4 bytes per pixel; the caller keeps inside the surface and locks it.
uint32_t readPixel(SDL_Surface* surface, int x, int y);
// A surface in the display format, content undefined; fatal "CreateRGBSurface failed: %s\n" on failure.
SDL_Surface* createBlankSurface(int w, int h);
// Blits the source rectangle of a picture to the screen with its top left at (x, y); a missing picture
// (a refused registration) draws nothing. The sprite, tile, button and key drawing all go through it.
void blitPart(SDL_Surface* picture, const Rect& source, int x, int y);
// Blits the source rectangle of a picture centred on the 240 x 320 screen.
void blitCentred(SDL_Surface* picture, const Rect& source);
