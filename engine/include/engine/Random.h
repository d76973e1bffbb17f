#pragma once
// The seedable source of random numbers. Game logic draws from Random::Game(); presentation draws
// from its own source so that drawing or not drawing never changes what happens.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = kDefaultSeed) : engine_(seed) {}

  static constexpr std::uint64_t kDefaultSeed = 20261223;

  // The game's source; reseeded at start from --seed.
  static Random& Game();
  // The source of effects that must not change the outcome.
  static Random& Presentation();
  // Reseeds both process-wide sources (presentation gets a derived seed).
  static void SeedAll(std::uint64_t seed);

  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  std::uint64_t Next() { return engine_(); }
  // A value in [0, 1).
  double Value() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(engine_() % span));
  }
  // A float in [min, max].
  float Range(float min, float max) { return min + static_cast<float>(Value()) * (max - min); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
