// Files whole: read up to a cap, and replaced by writing beside, flushing to the disk and renaming over, so that
// neither a failed write nor a crash or power cut in the middle ever leaves one half written; only regular files,
// opened without waiting; and the folders such a write lands in, made when missing and judged before a long sitting.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdio>

namespace platform {

// The reasons a file is refused that the system has no error number for: something other than a regular file or a
// folder stands at its name (a folder is EISDIR). Each goes into errno like the system's own; fileError words them.
constexpr int kIsFifo = 0x4e00;
constexpr int kIsDevice = 0x4e01;
constexpr int kIsSocket = 0x4e02;
// The words for an error number the file functions here leave in errno: the system's (strerror), or what stands in
// place of a regular file. Every message on a file the game's programs read or write words its reason with it.
const char* fileError(int error);

// Opens the file at `path` for reading without waiting on it (a FIFO or a device would hold the open, or every
// read, for ever) and keeps it only when it is a regular file; the descriptor then reads as usual. -1 with errno
// telling why (EISDIR for a folder, kIsFifo, kIsDevice or kIsSocket for the others). Every read of a file the game
// and its checker make goes through it.
int openRegularFile(const char* path);
// Whether `path` is a regular file this process can open for reading, judged without waiting as openRegularFile
// judges it; false with errno telling why. Called just before a library opens a picture by its name.
bool isRegularFile(const char* path);
// Whether anything at all stands at `path` (past symbolic links), be it readable or not: false only when nothing
// is there (or a folder on its way is missing). Called by the level start, to tell a missing maze file from one
// it cannot read.
bool somethingThere(const char* path);

// One file being replaced: the file that will be replaced (past symbolic links), the file written beside it
// (a name of its own in the same folder: the target's, a few letters no other save uses, and ".new"), and that
// file, open for writing while the caller writes.
struct FileReplacement {
  char target[PATH_MAX];
  char beside[PATH_MAX];
  FILE* file;
};

// Where a write to `path` must land: the path itself, or the file at the end of its chain of symbolic links, so
// that a link the player made (to a folder that is backed up, say) stays a link. `path` holds PATH_MAX bytes and
// is rewritten in place. False when the chain loops, is too long, or a name does not fit, with errno telling
// which. Called by beginReplacement, and by the preferences store to judge the folder a save lands in.
bool followLinks(char* path);
// Opens the file beside `path`'s target for writing, with the old file's permission bits where there is one
// (else as a new file would get them). The file beside is made new under a name no other save uses, never through
// a link or over anything already there, so that two saves at once never write into one file and a link planted
// beside the target leads nowhere. Only a regular file the player may write is replaced: something else at the
// target (a folder, a FIFO, a device, a socket) or a file this process may not write (access(2), which lets root
// write anything) is refused. False with errno telling why, nothing left behind. The preferences store's save,
// the records' export, the maze checker's --fix and the recording of a demo call it, then write to
// replacement->file.
bool beginReplacement(FileReplacement* replacement, const char* path);
// Flushes what was written to the disk, closes the file beside and renames it over the target (once more judged a
// regular file, or none), then flushes the folder, so that the new name is on the disk too: the old file is
// replaced whole only now. False with errno telling why; the old file then stays as it was and the file beside
// is removed. A folder that cannot be flushed once the new file is in place is said on standard error, and the
// replacement counts as made, for it is. Called after the writing that beginReplacement opened.
bool finishReplacement(FileReplacement* replacement);
// Whether `path` can be replaced whole when the time comes: beginReplacement would open it. False with errno
// telling why, nothing left behind. Called before a long sitting whose file is written only at its end
// (`--record`), so that it is refused at once.
bool mayReplace(const char* path);
// Reads the file at `path` into `bytes`, at most `capacity` of them, into *length; false with errno telling why
// when it cannot be opened or read, or is no regular file (openRegularFile). A longer file gives its first
// `capacity` bytes: a caller that refuses files over a limit asks for one byte more, and sees the file is too long.
// Called for the preferences, a records file (the command line's import and the page's passage), maze files and
// demos.
bool readFileStart(const char* path, char* bytes, size_t capacity, size_t* length);
// Reads the whole regular file at `path` into memory from malloc, of at most `limit` bytes; the caller frees it.
// Null with errno telling why (EFBIG for a longer file). Called for the pictures and sounds, which the libraries
// then read from memory.
char* readWholeFile(const char* path, size_t limit, size_t* length);
// Makes `folder` with whatever folders above it are missing, each private to the player (0700, as the desktop's
// convention asks of the folders it makes); a folder already there is left as it is. False with errno telling why.
// Called before the first save into the player's data folder, which nothing may have made yet.
bool makeFolders(const char* folder);
// Whether the file at `path`, in `folder`, can be written by a replacement: `folder` is missing (*missing then
// true) and can be made, the nearest folder above it that is there letting this process make folders in it; or
// `folder` is there, the folder holding `path`'s target (past symbolic links) lets this process make files in
// it, and the target, when there, is a regular file this process may write (then `judged` names the file). The
// folder or file judged goes into `judged` (PATH_MAX bytes) when not null. False with errno telling why. Called by
// the preferences store, before a sitting whose settings could not be kept.
bool mayWriteIn(const char* folder, const char* path, char* judged, bool* missing);
// Gives a replacement up: the file beside is closed and removed, the old file stays, errno is kept. Called when
// writing failed, or when the file was opened only to learn at once whether it can be written.
void abandonReplacement(FileReplacement* replacement);

}  // namespace platform
