/*
 * Asks the platform's application to quit, and registers that call as an operation under the name
 * "Quit".
 */
#include "app/ApplicationManager.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

void ApplicationManager::Quit() { world().platform().application().quit(); }

void register_ApplicationManager(eng::Registry& r) {
  r.add<ApplicationManager>().operation("Quit", &ApplicationManager::Quit);
}

}  // namespace fa
