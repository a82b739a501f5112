// The program's entry: the command line picks full screen or a window; the game never returns from here.
#include <SDL.h>

#include <cstdio>

#include "app/app.h"
#include "app/options.h"
#include "demo/demo_file.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  LaunchOptions options = parseCommandLine(argc, argv);
  switch (options.action) {
    case LaunchAction::HELP: printUsage(stdout, argv[0]); return 0;
    case LaunchAction::VERSION: printVersion(stdout); return 0;
    case LaunchAction::USAGE_ERROR:
      std::fprintf(stderr, "%s: %s\n\n", argv[0], options.problem);
      printUsage(stderr, argv[0]);
      return 2;
    case LaunchAction::EXPORT_RECORDS:
    case LaunchAction::IMPORT_RECORDS: return moveRecords(options, argv[0]);
    case LaunchAction::PLAY: break;
  }
  char problem[kDemoProblemSize];
  if (!prepareDemo(&options, problem)) {
    platform::refuseDemo(argv[0], options.demoFile, problem);
    return 2;
  }
  return runNibbex(options);
}
