// The game's version, shown by --version of the game and of the maze checker.
#pragma once

constexpr const char* kVersion = "3.4";
