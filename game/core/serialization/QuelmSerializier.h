// JSON text from and to values of the game's registered kinds, in the stored format of the
// profile: compact, members in order, "$content" and "$type", "$id" and "$ref" for shared records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/serialization/AnyObject.h"
#include "game/core/serialization/KindCodec.h"

namespace Game::GlobalComponent {

class QuelmSerializier {
public:
    // The value declared as any object, so the text always records its kind.
    template <typename T>
    static std::string JSONSerialize(const T& value) {
        std::string text;
        JSONSerialize(value, text);
        return text;
    }
    // The same, into a text that is cleared first (keeps its capacity).
    template <typename T>
    static void JSONSerialize(const T& value, std::string& text) {
        text.clear();
        JsonTextWriter writer(text);
        WriteContext context;
        detail::Write(writer, value, context, true);
        detail::InsertIds(text, context);
    }
    // A null object gives "null".
    static std::string JSONSerialize(const AnyObject& value);

    // The object the text describes; null when it parses but makes no object of a registered
    // kind. Raises JsonParseError when the text is empty or not JSON.
    static AnyObject JSONDeserialize(std::string_view text);

    // The text read as a T: its "$type" must name T, or a numeric kind when T is numeric (then
    // converted). Empty for null and for any other text that gives no T. Raises JsonParseError
    // when the text is empty or not JSON.
    template <typename T>
    static std::optional<T> JSONDeserialize(std::string_view text) {
        JsonData node = JsonData::Parse(text);
        if (node.IsNull()) return std::nullopt;
        ReadContext context;
        T value{};
        if (!detail::Read(node, value, context)) return std::nullopt;
        return value;
    }
};

}  // namespace Game::GlobalComponent
