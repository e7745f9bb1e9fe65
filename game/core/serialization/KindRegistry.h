// The fixed registry of the kinds that stored text may name: each kind's full type name and how
// to write and read it. A "$type" that names no registered kind makes a text unreadable.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game::GlobalComponent {

class JsonData;
class JsonTextWriter;
struct KindInfo;

// Reference: a shared record (std::shared_ptr), written once and referred to after.
enum class KindCategory : uint8_t { Scalar, Enumeration, Record, Dictionary, Array, Reference };

// Per call of the writer: shared records already written, so that a second occurrence becomes
// {"$ref":"N"} and the first one gets "$id".
struct WriteContext {
    struct Seen {
        size_t offset;  // just after the first occurrence's '{'
        int id;         // -1 until a second occurrence is met
    };
    std::unordered_map<const void*, Seen> seen;
    std::vector<std::pair<size_t, int>> idInsertions;
    int nextId = 0;
};

// Per call of the reader: shared records by their "$id".
struct ReadContext {
    struct Shared {
        const KindInfo* kind;
        std::shared_ptr<void> object;
    };
    std::unordered_map<std::string, Shared> ids;
};

struct KindInfo {
    std::string_view name;
    std::type_index type;
    KindCategory category;
    // The value held by the std::any, written as a value declared as any object.
    void (*writeObject)(JsonTextWriter&, const std::any&, WriteContext&);
    // Builds a value of this kind from a node; false when the node does not make one.
    bool (*readObject)(const JsonData&, std::any&, ReadContext&);
    // Records only (null otherwise); makeShared is null for abstract records.
    const KindInfo* (*base)();
    void* (*toBase)(void*);
    std::shared_ptr<void> (*makeShared)();
    void (*writeFields)(JsonTextWriter&, const void*, WriteContext&);
    bool (*readFields)(const JsonData&, void*, ReadContext&);

    // Whether this record kind is the target kind or derives from it; adjusts the pointer.
    bool UpcastTo(std::type_index target, void*& object) const;
};

class KindRegistry {
public:
    static const KindInfo* Find(std::string_view name);
    static const KindInfo* Find(std::type_index type);
    // Registers the kind on first call and gives its entry (KindCodec.h defines it).
    template <typename T>
    static const KindInfo& Add();

private:
    static void Register(const KindInfo& info);
};

}  // namespace Game::GlobalComponent

#define OVERCITY_KIND_CONCAT_INNER(a, b) a##b
#define OVERCITY_KIND_CONCAT(a, b) OVERCITY_KIND_CONCAT_INNER(a, b)

// Placed once after a kind's description so that the kind is known by name from the start of
// the run.
#define OVERCITY_STORED_KIND(...)                                                               \
    [[maybe_unused]] static const bool OVERCITY_KIND_CONCAT(overcityStoredKind_, __COUNTER__) = \
        (static_cast<void>(::Game::GlobalComponent::KindRegistry::Add<__VA_ARGS__>()), true);
