#include "app/App.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

namespace zorvik {

int RunApp(int argc, char** argv) {
  ParseOutcome parsed = ParseCommandLine(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
    return parsed.exitCode;
  }
  if (!parsed.options->headless) {
    std::cerr << "zorvik: this build has no window yet; running headless (--headless)\n";
  }
  return RunHeadless(*parsed.options);
}

}  // namespace zorvik
