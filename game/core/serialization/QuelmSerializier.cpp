/*
 * Turns an any-object value into JSON text and back, with the registered kind choosing the code
 * that writes or reads it. Each call has its own context, so shared-record ids mean something only
 * within one text.
 */
#include "game/core/serialization/QuelmSerializier.h"

namespace Game::GlobalComponent {

std::string QuelmSerializier::JSONSerialize(const AnyObject& value) {
    if (value.IsNull()) return "null";
    std::string text;
    JsonTextWriter writer(text);
    WriteContext context;
    value.Kind()->writeObject(writer, value.Value(), context);
    // Ids go in last, because a record is known to be shared only when it turns up a second time,
    // after its first occurrence is already written.
    detail::InsertIds(text, context);
    return text;
}

AnyObject QuelmSerializier::JSONDeserialize(std::string_view text) {
    JsonData node = JsonData::Parse(text);
    ReadContext context;
    switch (node.GetType()) {
        case JsonData::Type::Boolean:
            return AnyObject::Of(node.AsBoolean());
        case JsonData::Type::Integer:
            return AnyObject::Of(node.AsInteger());
        case JsonData::Type::Double:
            return AnyObject::Of(node.AsDouble());
        case JsonData::Type::String:
            return AnyObject::Of(node.AsString());
        case JsonData::Type::Object: {
            const JsonData* type = node.Find("$type");
            if (!type || !type->IsString()) return {};
            const KindInfo* kind = KindRegistry::Find(type->AsString());
            std::any value;
            if (!kind || !kind->readObject(node, value, context)) return {};
            return AnyObject(kind, std::move(value));
        }
        // Null and a bare array carry no "$type", so both give a null object.
        default:
            return {};
    }
}

}  // namespace Game::GlobalComponent
