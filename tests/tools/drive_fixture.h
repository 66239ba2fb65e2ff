#pragma once
// Runs scripts against the real game through dedozo-drive's machinery and keeps what the print
// steps wrote, one entry per line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dedozo-drive/driver.h"

namespace dz::drive::testing {

class DriveTest : public ::testing::Test {
 protected:
  // 2026-12-12T08:00:00.250Z, the tool's default start.
  static constexpr std::int64_t kStart = 1797062400250;

  // Runs the script on a fresh game; returns the printed lines.
  std::vector<std::string> Run(std::string_view script, std::int64_t startUnixMs = kStart,
                               const skin::SkinChoice& skin = {}) {
    std::ostringstream out;
    Driver driver({startUnixMs, 0, skin}, out);
    skinProblem = driver.SkinProblem();
    driver.Run(ParseScript(script));
    return Lines(out.str());
  }

  // The message of the ScriptError the script ends with, and the lines printed before it.
  std::string FailureOf(std::string_view script, std::vector<std::string>* printed = nullptr) {
    std::ostringstream out;
    Driver driver({kStart, 0, {}}, out);
    try {
      driver.Run(ParseScript(script));
    } catch (const ScriptError& e) {
      if (printed != nullptr) *printed = Lines(out.str());
      return "line " + std::to_string(e.Line()) + ": " + e.what();
    }
    return "no failure";
  }

  // Why the skin chosen for the last Run could not be used.
  std::string skinProblem;

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The number after "NAME: " in a printed line.
inline double ValueOf(const std::string& line) {
  return std::stod(line.substr(line.find(": ") + 2));
}

}  // namespace dz::drive::testing
