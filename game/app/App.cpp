/*
 * Turns the command line into a run: parsing either yields options for the headless or windowed
 * loop, or a message and exit code.
 */
#include "app/App.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"

namespace zorvik {

int RunApp(int argc, char** argv) {
  ParseOutcome parsed = ParseCommandLine(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
    return parsed.exitCode;
  }
  if (!parsed.options->headless) return RunWindowed(*parsed.options);
  return RunHeadless(*parsed.options);
}

}  // namespace zorvik
