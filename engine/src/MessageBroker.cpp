/*
 * Hands out one process-wide broker, built on the first call.
 */
#include "engine/MessageBroker.h"

namespace engine {

MessageBroker& MessageBroker::Default() {
  static MessageBroker broker;
  return broker;
}

}  // namespace engine
