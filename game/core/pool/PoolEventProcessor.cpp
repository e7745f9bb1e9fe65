/*
 * Keeps a list of callbacks per object and runs it backwards when the object is about to be
 * returned. Each callback is taken out of its slot before it is called, which lets a callback
 * return the same object without running twice.
 */
#include "game/core/pool/PoolEventProcessor.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Debug.h"

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc and belongs to the caller, hence the free below,
    // which also accepts null.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return out;
}
}  // namespace

uint64_t PoolEventProcessor::KeyOf(const Engine::SceneObject& object) {
    auto h = object.GetHandle();
    // Generation in the upper 32 bits, index in the lower: generation 2 with index 5 gives
    // 8589934597. A reused index with a new generation is therefore a different key.
    return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}

void PoolEventProcessor::AddBeforeReturnToPoolEvent(Engine::SceneObject& object,
                                                    PoolEvent callback) {
    auto& list = beforeReturnToPoolEvent[KeyOf(object)];
    if (std::find(list.begin(), list.end(), callback) != list.end()) return;
    list.push_back(std::move(callback));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(Engine::SceneObject& object) {
    auto it = beforeReturnToPoolEvent.find(KeyOf(object));
    if (it == beforeReturnToPoolEvent.end() || it->second.empty()) return;
    std::vector<PoolEvent>& list = it->second;
    // The length is read anew before each call: a callback may return this object again,
    // which runs and empties the list underneath us.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) break;
        PoolEvent callback = std::move(list[i]);
        // With three callbacks where the last returns the object again, the inner run skips this
        // empty slot, calls the other two and clears the list; the outer loop then stops at its
        // size test.
        list[i] = PoolEvent();
        if (!callback || !callback.OwnerAlive()) continue;
        try {
            callback(object);
        } catch (const std::exception& e) {
            // C++ exceptions carry no stack trace; the failure's type and the object stand in.
            Engine::Debug::LogError(std::string(e.what()) + "\n" + TypeName(typeid(e)) +
                                    " in a before-return callback of \"" + object.Name() + "\"");
        } catch (...) {
            Engine::Debug::LogError("unknown failure\nin a before-return callback of \"" +
                                    object.Name() + "\"");
        }
    }
    list.clear();
}
