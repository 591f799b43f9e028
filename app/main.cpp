#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Corvans::App::Options options;
  try {
    options = Corvans::App::ParseOptions(args);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "corvans: %s\n", e.what());
    return 2;
  }
  if (options.help) {
    std::fputs(Corvans::App::UsageText(), stdout);
    return 0;
  }
  return Corvans::App::RunGame(options);
}
