#include "engine/register_engine.hpp"

namespace engine {

void registerQuizComponents(platform::ComponentRegistry&) {}

}  // namespace engine
