// Scratch folders in the run's temp folder.
#include "support/scratch.h"

#include <cstdio>
#include <cstdlib>

// Picks the parent folder, has mkdtemp turn the X's of the pattern into an unused name in place,
// and removes such a folder through the shell.
std::string tempFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

std::string makeScratchFolder(const char* name) {
  std::string pattern = tempFolder() + "/" + name + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror(pattern.c_str());
    std::abort();
  }
  return pattern;
}

bool removeScratchFolder(const std::string& folder) {
  // Write permission comes back first, as rm cannot empty a read-only folder; the status returned
  // is rm's alone.
  const std::string command = "chmod -R u+w '" + folder + "' 2>/dev/null; rm -rf '" + folder + "'";
  return std::system(command.c_str()) == 0;
}
