/*
 * Reads three settings from the environment, checks their form and keeps one process-wide copy.
 * Current() fills that copy on first use, Set() replaces it and Reset() empties it so that the
 * next Current() reads the environment again. The validators only judge a text; a malformed value
 * is logged but still stored.
 */
#include "services/DeploymentSettings.h"

#include <cstdlib>
#include <optional>

#include <spdlog/spdlog.h>

namespace zorvik {
namespace {

// An empty optional means "not read yet".
std::optional<DeploymentSettings>& Installed() {
  static std::optional<DeploymentSettings> settings;
  return settings;
}

bool AllOf(std::string_view text, bool (*allowed)(char)) {
  for (char c : text) {
    if (!allowed(c)) return false;
  }
  return true;
}

}  // namespace

bool IsValidAdKey(std::string_view key) {
  return key.size() == 8 &&
         AllOf(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsValidAttributionKey(std::string_view key) {
  return key.size() == 32 &&
         AllOf(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

bool IsValidStoreUrl(std::string_view url) {
  const bool scheme =
      url.starts_with("https://") || url.starts_with("http://") || url.starts_with("file://");
  return scheme && url.size() > 8 &&
         AllOf(url, [](char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7f; });
}

std::string MaskSecret(std::string_view secret) {
  const std::string length = "(" + std::to_string(secret.size()) + " characters)";
  // A short text would be given away by its first characters.
  if (secret.size() < 8) return length;
  // For example "abcdef12" becomes "ab... (8 characters)".
  return std::string(secret.substr(0, 2)) + "... " + length;
}

DeploymentSettings DeploymentSettings::FromEnvironment() {
  DeploymentSettings settings;
  if (const char* key = std::getenv("ZORVIK_AD_KEY")) {
    // Stored before the check, so a malformed value replaces the development one instead of
    // falling back to it.
    settings.adKey = key;
    if (!IsValidAdKey(key)) {
      spdlog::error(
          "ZORVIK_AD_KEY ({}) is not 8 lower-case hexadecimal characters; adverts are off",
          MaskSecret(key));
    }
  }
  if (const char* key = std::getenv("ZORVIK_ATTRIBUTION_KEY")) {
    settings.attributionKey = key;
    if (!IsValidAttributionKey(key)) {
      spdlog::error(
          "ZORVIK_ATTRIBUTION_KEY ({}) is not 32 upper-case letters and digits; attribution is off",
          MaskSecret(key));
    }
  }
  if (const char* url = std::getenv("ZORVIK_STORE_URL")) {
    settings.storeUrl = url;
    if (!IsValidStoreUrl(url)) {
      spdlog::error(
          "ZORVIK_STORE_URL \"{}\" is not an http, https or file address; the store page "
          "stays closed",
          url);
    }
  }
  return settings;
}

const DeploymentSettings& DeploymentSettings::Current() {
  auto& installed = Installed();
  if (!installed) installed = FromEnvironment();
  // The reference points into the shared copy: Set() changes what it shows and Reset() ends its
  // life.
  return *installed;
}

void DeploymentSettings::Set(DeploymentSettings settings) {
  Installed() = std::move(settings);
}

void DeploymentSettings::Reset() {
  Installed().reset();
}

}  // namespace zorvik
