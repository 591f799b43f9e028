#pragma once
// What `corvans assets check` found: problems (broken content, the check fails) and notes
// (things it could not check yet, said so and not counted).
#include <string>
#include <vector>

namespace Corvans::App {

struct AssetsReport {
  std::vector<std::string> problems;
  std::vector<std::string> notes;

  // `where` is a file, or a file and an object path ("scenes/X.json: Levels/Level 1").
  void Problem(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }
  void Note(const std::string& where, const std::string& what) { notes.push_back(where + ": " + what); }
};

}  // namespace Corvans::App
