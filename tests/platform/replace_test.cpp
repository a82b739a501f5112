// The careful reads and writes of platform/replace.h against hostile files: only a regular file is read or
// replaced, never waited on, and a save's file beside the target is its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/replace.h"
#include "support/game_folder.h"
#include "support/hostile.h"
#include "support/scratch.h"

namespace {

struct Scratch {
  std::string folder = makeScratchFolder("nibbex-replace");
  ~Scratch() { removeScratchFolder(folder); }
};

// A read of a device, a FIFO, a socket, or a link to one, is refused at once with what stands there; a FIFO would
// otherwise hold the open until a writer came.
TEST(CarefulFiles, AReadTakesOnlyARegularFileAndNeverWaits) {
  for (const Hostile kind : kHostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    Scratch scratch;
    const std::string path = scratch.folder + "/file";
    if (!plantHostile(kind, path)) continue;
    char bytes[16];
    size_t length = 99;
    errno = 0;
    EXPECT_FALSE(platform::readFileStart(path.c_str(), bytes, sizeof bytes, &length));
    EXPECT_STREQ(platform::fileError(errno), hostileSaid(kind));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(platform::readWholeFile(path.c_str(), 1024, &length), nullptr);
    EXPECT_STREQ(platform::fileError(errno), hostileSaid(kind));
    EXPECT_FALSE(platform::isRegularFile(path.c_str()));
  }
}

// A write whose target is a device, a FIFO, a socket or a link to one is refused before anything is written, and
// what stands there stays; a link planted where the file beside the target used to be written leads nowhere: the
// save writes a file of its own, and the file the link names is left alone.
TEST(CarefulFiles, AReplacementReplacesOnlyARegularFileAndItsFileBesideIsItsOwn) {
  for (const Hostile kind : kHostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    Scratch scratch;
    const std::string path = scratch.folder + "/file";
    if (!plantHostile(kind, path)) continue;
    platform::FileReplacement replacement;
    errno = 0;
    EXPECT_FALSE(platform::beginReplacement(&replacement, path.c_str()));
    EXPECT_STREQ(platform::fileError(errno), hostileSaid(kind));
    EXPECT_FALSE(platform::mayReplace(path.c_str()));
    EXPECT_TRUE(hostileStillThere(kind, path));
  }
  Scratch scratch;
  const std::string path = scratch.folder + "/file", victim = scratch.folder + "/victim";
  writeFile(path, "old\n");
  writeFile(victim, "victim\n");
  plantSideLink(path, victim);
  // Two saves at once: each writes its own file beside, and the target ends as one of them, whole.
  platform::FileReplacement first, second;
  ASSERT_TRUE(platform::beginReplacement(&first, path.c_str()));
  ASSERT_TRUE(platform::beginReplacement(&second, path.c_str()));
  EXPECT_STRNE(first.beside, second.beside);
  std::fputs("first\n", first.file);
  std::fputs("second\n", second.file);
  EXPECT_TRUE(platform::finishReplacement(&first));
  EXPECT_TRUE(platform::finishReplacement(&second));
  EXPECT_EQ(readFile(path), "second\n");
  EXPECT_EQ(readFile(victim), "victim\n") << "the planted link redirected the write";
  EXPECT_FALSE(fileExists(first.beside));
  EXPECT_FALSE(fileExists(second.beside));
}

// A file the player may not write is left alone by every writer, as a read-only folder is; root may write any.
TEST(CarefulFiles, AReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) {
    std::printf("skipped: root may write any file\n");
    return;
  }
  Scratch scratch;
  const std::string path = scratch.folder + "/file";
  writeFile(path, "kept\n");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  platform::FileReplacement replacement;
  errno = 0;
  EXPECT_FALSE(platform::beginReplacement(&replacement, path.c_str()));
  EXPECT_EQ(errno, EACCES);
  EXPECT_FALSE(platform::mayReplace(path.c_str()));
  EXPECT_EQ(readFile(path), "kept\n");
}

}  // namespace
