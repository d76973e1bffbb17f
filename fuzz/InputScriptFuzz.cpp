// Any text as an input file: parsing never crashes, hangs or allocates without bound, and a
// parsed script is in time order with finite, non-negative times and durations.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const zorvik::InputScriptParse parsed = zorvik::ParseInputScript(text, "fuzz.txt");
  if (!parsed.error.empty()) return 0;
  for (std::size_t i = 0; i < parsed.actions.size(); ++i) {
    const zorvik::InputAction& action = parsed.actions[i];
    if (!std::isfinite(action.seconds) || action.seconds < 0) std::abort();
    if (!std::isfinite(action.duration) || action.duration < 0) std::abort();
    if (i > 0 && action.seconds < parsed.actions[i - 1].seconds) std::abort();
  }
  return 0;
}
