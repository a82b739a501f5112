// Files whole: read up to a cap, and replaced by writing beside, flushing to the disk and renaming over, so that
// neither a failed write nor a crash or power cut in the middle ever leaves one half written; and the folders such
// a write lands in, made when missing and judged before a long sitting.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdio>

namespace platform {

// One file being replaced: the file that will be replaced (past symbolic links), the file written beside it
// (the same name and ".new"), and that file, open for writing while the caller writes.
struct FileReplacement {
  char target[PATH_MAX];
  char beside[PATH_MAX + 8];
  FILE* file;
};

// Where a write to `path` must land: the path itself, or the file at the end of its chain of symbolic links, so
// that a link the player made (to a folder that is backed up, say) stays a link. `path` holds PATH_MAX bytes and
// is rewritten in place. False when the chain loops, is too long, or a name does not fit, with errno telling
// which. Called by beginReplacement, and by the preferences store to judge the folder a save lands in.
bool followLinks(char* path);
// Opens the file beside `path`'s target for writing, with the old file's permission bits where there is one
// (else as a new file would get them). False with errno telling why, nothing left behind. The preferences
// store's save, the maze checker's --fix and the recording of a demo call it, then write to replacement->file.
bool beginReplacement(FileReplacement* replacement, const char* path);
// Flushes what was written to the disk, closes the file beside and renames it over the target: the old file is
// replaced whole only now. False with errno telling why; the old file then stays as it was and the file beside
// is removed. Called after the writing that beginReplacement opened.
bool finishReplacement(FileReplacement* replacement);
// Whether `path` can be replaced whole when the time comes: the file beside its target can be written, and what is
// there now is no folder and is the player's to write. False with errno telling why, nothing left behind. Called
// before a long sitting whose file is written only at its end (`--record`), so that it is refused at once.
bool mayReplace(const char* path);
// Reads the file at `path` into `bytes`, at most `capacity` of them, into *length; false with errno telling why
// when it cannot be opened or read. A longer file gives its first `capacity` bytes: a caller that refuses files
// over a limit asks for one byte more, and sees the file is too long. Called for a records file, by the command
// line's import and the page's passage.
bool readFileStart(const char* path, char* bytes, size_t capacity, size_t* length);
// Makes `folder` with whatever folders above it are missing, each private to the player (0700, as the desktop's
// convention asks of the folders it makes); a folder already there is left as it is. False with errno telling why.
// Called before the first save into the player's data folder, which nothing may have made yet.
bool makeFolders(const char* folder);
// Whether the file at `path`, in `folder`, can be written by a replacement: `folder` is missing (*missing then
// true) and can be made, the nearest folder above it that is there letting this process make folders in it; or
// `folder` is there and the folder holding `path`'s target (past symbolic links) lets this process make files in
// it. The folder judged goes into `judged` (PATH_MAX bytes) when not null. False with errno telling why. Called by
// the preferences store, before a sitting whose settings could not be kept.
bool mayWriteIn(const char* folder, const char* path, char* judged, bool* missing);
// Gives a replacement up: the file beside is closed and removed, the old file stays, errno is kept. Called when
// writing failed, or when the file was opened only to learn at once whether it can be written.
void abandonReplacement(FileReplacement* replacement);

}  // namespace platform
