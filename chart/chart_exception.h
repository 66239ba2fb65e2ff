#pragma once
// The chart engine's error: raised for invalid chart properties and operations. Its message is
// shown to the user as it stands.
#include <stdexcept>
#include <string>

namespace dz::chart {

class ChartException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace dz::chart
