#pragma once
// The deployment settings of a build: the advert app key, the attribution API key and the store
// page of the app. Each comes from the environment (ZORVIK_AD_KEY, ZORVIK_ATTRIBUTION_KEY,
// ZORVIK_STORE_URL) or else from the development values below, which work out of the box. The
// advert provider, the attribution starter and the rating prompt read them.
//
// A malformed key is logged (never in full: keys are secrets) and its service stays off; the
// game goes on without it.

#include <string>
#include <string_view>

namespace zorvik {

struct DeploymentSettings {
  static constexpr std::string_view kDevelopmentAdKey = "0de7a11d";
  static constexpr std::string_view kDevelopmentAttributionKey = "ZORVIKDEVELOPMENTATTRIBUTION0001";
  static constexpr std::string_view kDevelopmentStoreUrl = "https://zorvik.example/store";

  std::string adKey{kDevelopmentAdKey};
  std::string attributionKey{kDevelopmentAttributionKey};
  std::string storeUrl{kDevelopmentStoreUrl};

  // The environment's values over the development ones; malformed values are logged here.
  static DeploymentSettings FromEnvironment();
  // The settings of this process: FromEnvironment() on first use, or what Set installed.
  static const DeploymentSettings& Current();
  static void Set(DeploymentSettings settings);
  // Back to reading the environment on next use.
  static void Reset();
};

// 8 lower-case hexadecimal characters.
bool IsValidAdKey(std::string_view key);
// 32 upper-case letters and digits.
bool IsValidAttributionKey(std::string_view key);
// An http, https or file address without spaces or control characters.
bool IsValidStoreUrl(std::string_view url);
// A secret as it may appear in a log: its length, and its first two characters if it is long.
std::string MaskSecret(std::string_view secret);

}  // namespace zorvik
