// The game's version, shown by --version of the game and of the maze checker. A constant only.
#pragma once

constexpr const char* kVersion = "3.6";
