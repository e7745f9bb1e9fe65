// The codec of the stored kinds: how a value of a kind described in KindOf.h is written as
// JSON text and read back. Included where values are written or read (QuelmSerializier.h) and
// where a kind's codec is made (OVERCITY_KIND_CODEC).
//
// Sections:
//   1. Writing: enumerations, scalars and arrays, records, dictionaries, shared records
//   2. Reading: the same kinds, and numbers stored as another numeric kind
//   3. Registry entries: what KindRegistry keeps of a kind, and where a kind's codec is made
#pragma once

#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>

#include "game/core/serialization/JsonData.h"
#include "game/core/serialization/JsonTextWriter.h"
#include "game/core/serialization/KindOf.h"

namespace Game::GlobalComponent {

namespace detail {

// Gives the element type of a shared_ptr and void for other types, so that IsShared can choose the
// reference path at compile time.
template <typename T>
struct SharedElement {
    using Type = void;
};
template <typename T>
struct SharedElement<std::shared_ptr<T>> {
    using Type = T;
};
template <typename T>
constexpr bool IsShared = !std::is_void_v<typename SharedElement<T>::Type>;

// Declared ahead because records, arrays and dictionaries call Write and Read for their contents,
// while these two call back into the functions for those kinds.
template <typename T>
void Write(JsonTextWriter& w, const T& value, WriteContext& c, bool withType);
template <typename T>
bool Read(const JsonData& node, T& out, ReadContext& c);

// Expects an object that is still open. The writers below add it after the other members; the
// reader looks it up by name, so its place does not matter.
inline void TypeMember(JsonTextWriter& w, std::string_view kind) {
    w.Key("$type");
    w.String(kind);
}

inline bool IsReservedKey(std::string_view key) {
    return key == "$type" || key == "$content" || key == "$id" || key == "$ref";
}

// ---------------------------------------------------------------------------------------------
// 1. Writing

template <typename E>
void WriteEnum(JsonTextWriter& w, E value) {
    using K = KindOf<E>;
    // A bit set lists each member whose bits are all set, joined by commas. With A=1, B=2 and
    // AB=3, the value 3 gives "A,B,AB". A member of value 0 is named only when no bit is set,
    // since (bits & 0) == 0 would otherwise match every value.
    if constexpr (K::BitSet) {
        using U = std::underlying_type_t<E>;
        auto bits = static_cast<U>(value);
        std::string text;
        for (const auto& m : K::Members) {
            auto mb = static_cast<U>(m.Value);
            bool set = mb == 0 ? bits == 0 : (bits & mb) == mb;
            if (!set) continue;
            if (!text.empty()) text += ',';
            text += m.Name;
        }
        w.String(text);
    } else {
        std::string_view name = EnumName(value);
        if (!name.empty()) {
            w.String(name);
        } else {
            // A value without a name goes out as its number, still in quotes: 7 becomes "7".
            w.String(std::to_string(static_cast<int64_t>(value)));
        }
    }
}

// Writes the bare value without a type wrapper. Array elements pass withType as false, so an
// element names its kind only when it is a shared record of another kind than the declared one.
template <typename T>
void WriteContent(JsonTextWriter& w, const T& value, WriteContext& c) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Boolean(value);
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
        w.Integer(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Single(value);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (KindOf<T>::Category == KindCategory::Enumeration) {
        WriteEnum(w, value);
    } else {
        static_assert(KindOf<T>::Category == KindCategory::Array);
        w.BeginArray();
        for (const auto& e : value) Write<typename KindOf<T>::Element>(w, e, c, false);
        w.EndArray();
    }
}

// Own fields come first in the order of Fields, then those of the base, recursively, all as
// members of one flat object. That order also decides which occurrence of a shared record is
// written in full and which become "$ref".
template <typename T>
void WriteFields(JsonTextWriter& w, const T& value, WriteContext& c) {
    std::apply(
        [&](const auto&... f) { ((w.Key(f.Name), Write(w, value.*(f.Member), c, false)), ...); },
        KindOf<T>::Fields);
    using B = typename KindOf<T>::Base;
    if constexpr (!std::is_void_v<B>) WriteFields<B>(w, static_cast<const B&>(value), c);
}

// An object member needs plain text as its name, so an enumeration key is written as a quoted
// value into a temporary string and the two quotes are cut off.
template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        std::string quoted;
        JsonTextWriter tmp(quoted);
        WriteEnum(tmp, key);
        // Back from the quoted form: enumeration names carry no escapes.
        return quoted.substr(1, quoted.size() - 2);
    } else {
        return key;
    }
}

template <typename D>
void WriteDictionary(JsonTextWriter& w, const D& dict, WriteContext& c, bool withType) {
    using K = typename D::key_type;
    using V = typename D::mapped_type;
    if constexpr (std::is_same_v<K, std::string> || std::is_enum_v<K>) {
        // Keys that are text make an object, unless one would read as a member of the format.
        bool objectForm = true;
        if constexpr (std::is_same_v<K, std::string>) {
            // One reserved key is enough to turn the whole dictionary into the array form; as an
            // object member, a key such as "$content" would be taken by ReadDictionary for the
            // wrapped list.
            for (const auto& e : dict)
                if (IsReservedKey(e.first)) objectForm = false;
        }
        if (objectForm) {
            w.BeginObject();
            for (const auto& e : dict) {
                w.Key(KeyText(e.first));
                Write<V>(w, e.second, c, false);
            }
            if (withType) TypeMember(w, KindName<D>());
            w.EndObject();
            return;
        }
    }
    // Array form, for keys that are not text or that clash: a single entry 1 to 2.5 becomes
    // [{"Key":1,"Value":2.5}]. An array cannot hold a "$type" member, so a typed one is wrapped in
    // an object under "$content".
    if (withType) {
        w.BeginObject();
        w.Key("$content");
    }
    w.BeginArray();
    for (const auto& e : dict) {
        w.BeginObject();
        w.Key("Key");
        Write<K>(w, e.first, c, false);
        w.Key("Value");
        Write<V>(w, e.second, c, false);
        w.EndObject();
    }
    w.EndArray();
    if (withType) {
        TypeMember(w, KindName<D>());
        w.EndObject();
    }
}

template <typename R>
void WriteShared(JsonTextWriter& w, const std::shared_ptr<R>& p, WriteContext& c, bool withType) {
    if (!p) {
        w.Null();
        return;
    }
    const void* identity;
    std::type_index runtime = typeid(R);
    // For a polymorphic record, dynamic_cast to void gives the start of the complete object, so
    // pointers to the same object through different bases share one identity. typeid(*p) then
    // yields the actual kind rather than the declared one.
    if constexpr (std::is_polymorphic_v<R>) {
        identity = dynamic_cast<const void*>(p.get());
        runtime = typeid(*p);
    } else {
        identity = p.get();
    }
    if (auto it = c.seen.find(identity); it != c.seen.end()) {
        // An id is handed out only at the second occurrence. The first is already in the text, so
        // the place for its "$id" is noted for InsertIds; later occurrences reuse the number.
        if (it->second.id < 0) {
            it->second.id = c.nextId++;
            c.idInsertions.emplace_back(it->second.offset, it->second.id);
        }
        w.BeginObject();
        w.Key("$ref");
        w.String(std::to_string(it->second.id));
        w.EndObject();
        return;
    }
    w.BeginObject();
    // Noted before the fields are written, so that a record reached again from its own fields
    // becomes a "$ref" instead of recursing forever. The position is the one right after '{', and
    // -1 means no id yet.
    c.seen.emplace(identity, WriteContext::Seen{w.Position(), -1});
    if (runtime == std::type_index(typeid(R))) {
        WriteFields<R>(w, *p, c);
        if (withType) TypeMember(w, KindName<R>());
    } else {
        const KindInfo* kind = KindRegistry::Find(runtime);
        if (!kind || !kind->writeFields)
            throw std::logic_error("A record of an unregistered kind was stored");
        // The entry's function casts this pointer straight back to the actual kind, so it must be
        // the start of the complete object, not p.get(), which may point to a base part.
        kind->writeFields(w, identity, c);
        // Written even without withType, because otherwise the reader would create the declared
        // kind R.
        TypeMember(w, kind->name);
    }
    w.EndObject();
}

// withType comes in as true from writeObject, for the outermost value. Records and dictionaries in
// object form take "$type" as one more member; a scalar, enumeration or array is wrapped, so the
// int32_t 5 becomes {"$content":5,"$type":"System.Int32"}.
template <typename T>
void Write(JsonTextWriter& w, const T& value, WriteContext& c, bool withType) {
    if constexpr (IsShared<T>) {
        WriteShared(w, value, c, withType);
    } else if constexpr (KindOf<T>::Category == KindCategory::Record) {
        w.BeginObject();
        WriteFields(w, value, c);
        if (withType) TypeMember(w, KindName<T>());
        w.EndObject();
    } else if constexpr (KindOf<T>::Category == KindCategory::Dictionary) {
        WriteDictionary(w, value, c, withType);
    } else {
        if (withType) {
            w.BeginObject();
            w.Key("$content");
        }
        WriteContent(w, value, c);
        if (withType) {
            TypeMember(w, KindName<T>());
            w.EndObject();
        }
    }
}

// Gives the first occurrences of shared records their "$id", now that every id is known.
void InsertIds(std::string& text, WriteContext& c);

// ---------------------------------------------------------------------------------------------
// 2. Reading

template <typename E>
bool ReadEnumText(std::string_view text, E& out) {
    using K = KindOf<E>;
    // Splits at commas, trims spaces around each part and joins the values with OR, so "A, B" with
    // A=1 and B=2 gives 3. One unknown name fails the whole text and leaves out untouched.
    if constexpr (K::BitSet) {
        using U = std::underlying_type_t<E>;
        U bits = 0;
        while (!text.empty()) {
            size_t comma = text.find(',');
            std::string_view part = text.substr(0, comma);
            while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
            while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
            auto v = EnumFromName<E>(part);
            if (!v) return false;
            bits |= static_cast<U>(*v);
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
        out = static_cast<E>(bits);
        return true;
    } else {
        auto v = EnumFromName<E>(text);
        if (!v) return false;
        out = *v;
        return true;
    }
}

template <typename T>
bool ReadScalar(const JsonData& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.IsBoolean()) return false;
        out = v.AsBoolean();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.IsString()) return false;
        out = v.AsString();
        return true;
    } else {
        // The form of the number in the text need not match T: 2.5 read into an int32_t gives 2
        // and 3.5 gives 4, as halves go to even, while 3000000000 is out of range and fails.
        if (v.IsInteger()) return ConvertNumber(v.AsInteger(), out);
        if (v.IsDouble()) return ConvertNumber(v.AsDouble(), out);
        return false;
    }
}

// Fields are looked up by name, so unknown members are ignored and a missing one leaves the field
// as it was. The first field that fails stops the rest, and fields read before it stay changed in
// out; callers therefore pass a fresh object.
template <typename T>
bool ReadFields(const JsonData& node, T& out, ReadContext& c) {
    bool ok = std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                const JsonData* m = node.Find(field.Name);
                return !m || Read(*m, out.*(field.Member), c);
            };
            return (one(f) && ...);
        },
        KindOf<T>::Fields);
    if (!ok) return false;
    using B = typename KindOf<T>::Base;
    if constexpr (!std::is_void_v<B>) return ReadFields<B>(node, static_cast<B&>(out), c);
    return true;
}

// Uses the dictionary's own Add where it has one, otherwise emplace. A false result makes
// ReadDictionary fail, so with emplace a repeated key is an error rather than an overwrite.
template <typename D, typename K, typename V>
bool Insert(D& dict, K&& key, V&& value) {
    if constexpr (requires { dict.Add(std::move(key), std::move(value)); }) {
        return dict.Add(std::move(key), std::move(value));
    } else {
        return dict.emplace(std::move(key), std::move(value)).second;
    }
}

template <typename D>
bool ReadDictionary(const JsonData& node, D& out, ReadContext& c) {
    using K = typename D::key_type;
    using V = typename D::mapped_type;
    // Filled separately and moved to out only at the end, so a failure halfway leaves the caller's
    // dictionary as it was.
    D result;
    // The array form is either a bare array or the array under "$content"; an object without
    // "$content" is read as the object form below.
    const JsonData* list = node.IsArray() ? &node : nullptr;
    if (node.IsObject()) list = node.Find("$content");
    if (list) {
        if (!list->IsArray()) return false;
        for (const JsonData& e : list->AsArray()) {
            const JsonData* k = e.Find("Key");
            const JsonData* v = e.Find("Value");
            K key{};
            V value{};
            if (!k || !v || !Read(*k, key, c) || !Read(*v, value, c)) return false;
            if (!Insert(result, std::move(key), std::move(value))) return false;
        }
    } else if (node.IsObject()) {
        for (const auto& [name, member] : node.AsObject()) {
            // These two belong to the format, not to the entries. WriteDictionary never uses the
            // object form when a string key is reserved, so no stored entry is lost here.
            if (name == "$type" || name == "$id") continue;
            K key{};
            if constexpr (std::is_same_v<K, std::string>) {
                key = name;
            } else if constexpr (std::is_enum_v<K>) {
                if (!ReadEnumText(name, key)) return false;
            } else {
                // Member names cannot stand for keys that are neither strings nor enumerations, so
                // such a dictionary accepts the object form only when it has no entries.
                return false;
            }
            V value{};
            if (!Read(member, value, c)) return false;
            if (!Insert(result, std::move(key), std::move(value))) return false;
        }
    } else {
        return false;
    }
    out = std::move(result);
    return true;
}

template <typename T>
bool ReadBody(const JsonData& node, T& out, ReadContext& c) {
    constexpr KindCategory category = KindOf<T>::Category;
    if constexpr (category == KindCategory::Record) {
        // A record is never wrapped; "$content" means the text holds something else.
        if (!node.IsObject() || node.Find("$content")) return false;
        // Starts from a default record, so members missing from the text give default values and
        // not whatever out held before.
        T result{};
        if (!ReadFields(node, result, c)) return false;
        out = std::move(result);
        return true;
    } else if constexpr (category == KindCategory::Dictionary) {
        return ReadDictionary(node, out, c);
    } else {
        // Takes the value either bare or wrapped: 5 and {"$content":5} read alike. An object
        // without "$content" is refused.
        const JsonData* v = &node;
        if (node.IsObject()) {
            v = node.Find("$content");
            if (!v) return false;
        }
        if constexpr (category == KindCategory::Scalar) {
            return ReadScalar(*v, out);
        } else if constexpr (category == KindCategory::Enumeration) {
            return v->IsString() && ReadEnumText(v->AsString(), out);
        } else {
            if (!v->IsArray()) return false;
            T result;
            result.reserve(v->AsArray().size());
            for (const JsonData& item : v->AsArray()) {
                typename KindOf<T>::Element e{};
                if (!Read(item, e, c)) return false;
                result.push_back(std::move(e));
            }
            out = std::move(result);
            return true;
        }
    }
}

// A numeric value stored as another numeric kind.
template <typename T>
bool ReadNumberOfKind(std::string_view kind, const JsonData& node, T& out, ReadContext& c) {
    // Reads the body as the kind named in the text and then converts it: "System.Int64" with
    // content 5 fits an int32_t, 5000000000 does not. ReadBody is called rather than Read because
    // "$type" has already been dealt with.
    auto as = [&](auto tmp) { return ReadBody(node, tmp, c) && ConvertNumber(tmp, out); };
    if (kind == KindName<int32_t>()) return as(int32_t{});
    if (kind == KindName<int64_t>()) return as(int64_t{});
    if (kind == KindName<float>()) return as(float{});
    if (kind == KindName<double>()) return as(double{});
    return false;
}

template <typename R>
bool ReadShared(const JsonData& node, std::shared_ptr<R>& out, ReadContext& c) {
    if (node.IsNull()) {
        out.reset();
        return true;
    }
    if (!node.IsObject() || node.Find("$content")) return false;
    if (const JsonData* ref = node.Find("$ref")) {
        // A reference consists of "$ref" alone; any other member beside it makes the text invalid.
        if (!ref->IsString() || node.AsObject().size() != 1) return false;
        // Only records already reached can be found, so the "$id" must be read before its "$ref".
        // Reading follows the order of Fields, as writing does; reordering a record's fields can
        // make text stored earlier fail here.
        auto it = c.ids.find(ref->AsString());
        if (it == c.ids.end()) return false;
        void* p = it->second.object.get();
        if (!it->second.kind->UpcastTo(typeid(R), p)) return false;
        // Shares ownership with the complete object while pointing at its R part, so the record
        // lives as long as any pointer to it, whichever base that pointer uses.
        out = std::shared_ptr<R>(it->second.object, static_cast<R*>(p));
        return true;
    }
    // Without a "$type" the declared kind is assumed, which matches WriteShared leaving the name
    // out in that case.
    const KindInfo* kind = &KindRegistry::Add<R>();
    if (const JsonData* t = node.Find("$type")) {
        if (!t->IsString()) return false;
        if (t->AsString() != kind->name) {
            kind = KindRegistry::Find(t->AsString());
            // No object exists yet, so a null pointer is passed just to learn whether R is among
            // the bases of the named kind. This has to hold before anything is created, as the
            // cast at the end relies on it.
            void* probe = nullptr;
            if (!kind || kind->category != KindCategory::Record ||
                !kind->UpcastTo(typeid(R), probe))
                return false;
        }
    }
    // Abstract kinds have no makeShared, so a declared abstract record can only be read when
    // "$type" names a concrete kind.
    if (!kind->makeShared) return false;
    std::shared_ptr<void> object = kind->makeShared();
    // Entered before the fields are read, so that a "$ref" inside them can lead back to this
    // record, which is then still partly filled. A repeated "$id" fails.
    if (const JsonData* id = node.Find("$id")) {
        if (!id->IsString() ||
            !c.ids.emplace(id->AsString(), ReadContext::Shared{kind, object}).second)
            return false;
    }
    if (!kind->readFields(node, object.get(), c)) return false;
    void* p = object.get();
    kind->UpcastTo(typeid(R), p);
    out = std::shared_ptr<R>(object, static_cast<R*>(p));
    return true;
}

template <typename T>
bool Read(const JsonData& node, T& out, ReadContext& c) {
    if constexpr (IsShared<T>) {
        return ReadShared(node, out, c);
    } else {
        if (node.IsObject()) {
            // Only shared records may be references; a value held directly has no object to share.
            if (node.Find("$ref")) return false;
            if (const JsonData* t = node.Find("$type")) {
                if (!t->IsString()) return false;
                // A different kind name is accepted only between the four numeric kinds;
                // everything else must match exactly.
                if (t->AsString() != KindName<T>()) {
                    if constexpr (NumericKind<T>)
                        return ReadNumberOfKind(t->AsString(), node, out, c);
                    return false;
                }
            }
        }
        return ReadBody(node, out, c);
    }
}

// ---------------------------------------------------------------------------------------------
// 3. Registry entries

template <typename T>
KindInfo MakeKindInfo() {
    KindInfo info{KindName<T>(), typeid(T), KindOf<T>::Category};
    // The any must hold exactly a T, otherwise any_cast throws std::bad_any_cast.
    info.writeObject = [](JsonTextWriter& w, const std::any& v, WriteContext& c) {
        Write(w, std::any_cast<const T&>(v), c, true);
    };
    info.readObject = [](const JsonData& node, std::any& out, ReadContext& c) {
        // An abstract kind cannot be created as a value, so the branch below must not even be
        // compiled for it.
        if constexpr (std::is_abstract_v<T>) {
            return false;
        } else {
            T value{};
            if (!Read(node, value, c)) return false;
            out = std::move(value);
            return true;
        }
    };
    if constexpr (KindOf<T>::Category == KindCategory::Record) {
        using B = typename KindOf<T>::Base;
        if constexpr (!std::is_void_v<B>) {
            // Registers the base kind on first use, when the chain is followed, not while this
            // entry is being made.
            info.base = []() { return &KindRegistry::Add<B>(); };
            // Goes through T first, because the base part may lie at another address than the
            // object itself; casting the void pointer directly to B would miss that offset.
            info.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        }
        if constexpr (!std::is_abstract_v<T>) {
            info.makeShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        // Both field functions expect a pointer to the start of a T, and neither opens nor closes
        // the object around the fields.
        info.writeFields = [](JsonTextWriter& w, const void* p, WriteContext& c) {
            WriteFields(w, *static_cast<const T*>(p), c);
        };
        info.readFields = [](const JsonData& node, void* p, ReadContext& c) {
            return ReadFields(node, *static_cast<T*>(p), c);
        };
    }
    return info;
}

}  // namespace detail

// Makes the entry of T on the first call and returns the same one afterwards, so its address can
// be kept for the rest of the run.
template <typename T>
const KindInfo& KindRegistry::Add() {
    static const KindInfo info = [] {
        KindInfo made = detail::MakeKindInfo<T>();
        return made;
    }();
    // A static initialised through the comma operator, so Register runs once per kind however
    // often Add is called.
    static const bool registered = (Register(info), true);
    (void)registered;
    return info;
}

}  // namespace Game::GlobalComponent

// Makes the codec of a kind that a header places with OVERCITY_STORED_KIND; once per kind, in
// one source file.
#define OVERCITY_KIND_CODEC(...)                                                                  \
    template const ::Game::GlobalComponent::KindInfo& ::Game::GlobalComponent::KindRegistry::Add< \
        __VA_ARGS__>();
