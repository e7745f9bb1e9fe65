/*
 * Keeps one process-wide table of factories by name; registering a name again replaces its
 * factory.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Registry() {
    // Built on the first call, so code that registers during static initialisation finds it ready
    // whatever the file order.
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> registry;
    return registry;
}
}  // namespace

void StateMachineBehaviour::Register(std::string typeName, Factory factory) {
    Registry()[std::move(typeName)] = std::move(factory);
}

StateMachineBehaviour::Factory StateMachineBehaviour::Find(std::string_view typeName) {
    auto& r = Registry();
    auto it = r.find(typeName);
    return it == r.end() ? Factory{} : it->second;
}

}  // namespace Engine
