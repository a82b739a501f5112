// Hostile files for the tables of every reader and writer: a device node, a FIFO, a socket or a planted link where
// the game reads or writes a file, each of which it must refuse at once, never wait on, and never replace.
#pragma once
#include <string>

enum class Hostile { DEVICE, FIFO, SOCKET, LINK };
constexpr Hostile kHostileKinds[] = {Hostile::DEVICE, Hostile::FIFO, Hostile::SOCKET, Hostile::LINK};

// The kind's name, for the tables' messages.
const char* hostileName(Hostile kind);
// Plants `kind` at `path`: a character device like /dev/null's (only root may make one), a FIFO, a socket bound
// there, or for LINK a symbolic link leading to a FIFO beside it (`path` + ".fifo"). False when it cannot be made
// here, having said why on standard output: the table skips that row with that word.
bool plantHostile(Hostile kind, const std::string& path);
// What a reader says of the file planted there (for LINK, of the FIFO it leads to): fileError's words.
const char* hostileSaid(Hostile kind);
// Whether what stands at `path` is still the kind planted there (a link that still leads to its FIFO).
bool hostileStillThere(Hostile kind, const std::string& path);
// A link planted where a save wrote its file beside the target before each save had one of its own
// (`target` + ".new"), leading to `victim`, which a save must leave alone.
void plantSideLink(const std::string& target, const std::string& victim);
