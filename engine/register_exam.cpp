#include "engine/register_engine.hpp"

namespace engine {

void registerExamComponents(platform::ComponentRegistry&) {}

}  // namespace engine
