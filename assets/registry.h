// Picture and wave loading, the fixed registries that own them, and the blits every drawing goes through.
#pragma once
#include <cstdint>

#include "common/types.h"

struct SDL_Surface;
struct Mix_Chunk;

constexpr int kImageSlots = 63;
constexpr int kSoundSlots = 5;

// Picture from the images folder with the key colour (assets/colourkey.h) transparent; caller owns it.
// Missing file or failed conversion is fatal ("Error loading <path>: <SDL's reason>"), and so is a path past
// the system's limit.
SDL_Surface* loadImage(const char* name, bool convert, bool alpha);
// loadImage without conversion for a picture the game can do without: none when the file is missing or unreadable
// or its path cannot be built. Start-up takes the window icon with it.
SDL_Surface* loadOptionalImage(const char* name);
// loadImage, kept in the image registry; kNoHandle when 63 pictures are held.
SurfaceHandle registerImage(const char* name, bool convert, bool alpha);
SDL_Surface* surfaceOf(SurfaceHandle handle);

// Wave from the sounds folder as a mixer chunk; missing file, closed mixer or a path too long is fatal.
Mix_Chunk* loadWave(const char* name);
// loadWave, kept in the sound registry; the game keeps within its five slots.
SoundHandle registerSound(const char* name);
Mix_Chunk* chunkOf(SoundHandle handle);

// Start-up empties the slots once; the exit handler releases images, font strips and sounds, in that order.
void clearRegistries();
void freeRegistries();
// Pictures held. Only the tests ask, to see that a refused picture is not counted; it stays here because the
// registry is private to its file.
uint16_t imageCount();

// Raw pixel value at (x, y) for 1 to 4 bytes per pixel; the caller keeps inside the surface and locks it.
uint32_t readPixel(SDL_Surface* surface, int x, int y);
// A surface in the display format, content undefined; fatal "CreateRGBSurface failed: %s\n" on failure.
SDL_Surface* createBlankSurface(int w, int h);
// Blits the source rectangle of a picture to the screen with its top left at (x, y); a missing picture
// (a refused registration) draws nothing. The sprite, tile, button and key drawing all go through it.
void blitPart(SDL_Surface* picture, const Rect& source, int x, int y);
// Blits the source rectangle of a picture centred on the 240 x 320 screen.
void blitCentred(SDL_Surface* picture, const Rect& source);
