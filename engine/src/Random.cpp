/*
 * Two process-wide random sources; SeedAll reseeds both from one number, mixing in a constant so
 * their seeds differ.
 */
#include "engine/Random.h"

namespace engine {

Random& Random::Game() {
  static Random source;
  return source;
}

Random& Random::Presentation() {
  static Random source(kDefaultSeed ^ 0x9e3779b97f4a7c15ull);
  return source;
}

void Random::SeedAll(std::uint64_t seed) {
  Game().Seed(seed);
  Presentation().Seed(seed ^ 0x9e3779b97f4a7c15ull);
}

}  // namespace engine
