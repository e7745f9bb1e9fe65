/*
 * Builds a list of timed input events, either through chained calls or from text. AtFrame() and
 * AtTime() set a current moment, which Add() stamps on the events that follow. Parse() splits the
 * text into lines, reads the moment of each and hands the remaining words to ParseEvent(), which
 * calls the same builder methods. Events stay in the order they were added, which need not be the
 * order of their moments.
 */
#include "engine/input/InputScript.h"

#include <charconv>

#include "engine/core/Format.h"

namespace Engine {

using Kind = ScriptedEvent::Kind;

InputScript& InputScript::AtFrame(int frame) {
    byTime = false;
    when = frame;
    return *this;
}

InputScript& InputScript::AtTime(float seconds) {
    byTime = true;
    when = seconds;
    return *this;
}

// The reference points into the vector, so it holds only until the next Add(). Callers fill just
// the fields their kind uses; the rest keep their defaults.
ScriptedEvent& InputScript::Add(Kind kind) {
    ScriptedEvent& e = events.emplace_back();
    e.kind = kind;
    e.byTime = byTime;
    e.when = when;
    return e;
}

InputScript& InputScript::KeyDown(KeyCode key) {
    Add(Kind::KeyDown).key = key;
    return *this;
}
InputScript& InputScript::KeyUp(KeyCode key) {
    Add(Kind::KeyUp).key = key;
    return *this;
}
InputScript& InputScript::Text(std::string text) {
    Add(Kind::Text).text = std::move(text);
    return *this;
}
InputScript& InputScript::MouseMove(const Vector2& position) {
    Add(Kind::MouseMove).position = position;
    return *this;
}
InputScript& InputScript::MouseDown(int button) {
    Add(Kind::MouseDown).id = button;
    return *this;
}
InputScript& InputScript::MouseUp(int button) {
    Add(Kind::MouseUp).id = button;
    return *this;
}
// The scroll amount travels in the position field.
InputScript& InputScript::Scroll(const Vector2& delta) {
    Add(Kind::Scroll).position = delta;
    return *this;
}
InputScript& InputScript::PointerDown(int fingerId, const Vector2& position) {
    ScriptedEvent& e = Add(Kind::PointerDown);
    e.id = fingerId;
    e.position = position;
    return *this;
}
InputScript& InputScript::PointerMove(int fingerId, const Vector2& position) {
    ScriptedEvent& e = Add(Kind::PointerMove);
    e.id = fingerId;
    e.position = position;
    return *this;
}
InputScript& InputScript::PointerUp(int fingerId) {
    Add(Kind::PointerUp).id = fingerId;
    return *this;
}

// At frame 4, a drag from x 100 to 300 in 10 steps puts the finger down in frame 4, moves it in
// frames 5 to 14 through 120, 140 and so on to 300, and lifts it in frame 14.
InputScript& InputScript::Drag(int fingerId, const Vector2& from, const Vector2& to, int steps) {
    const double start = when;
    // One frame apart in either kind of moment.
    const double stepLength = byTime ? 1.0 / 60.0 : 1.0;
    PointerDown(fingerId, from);
    // At least one move is needed, or the finger would lift without reaching its target.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Computed from the start each time, so rounding does not build up over many steps.
        when = start + stepLength * i;
        PointerMove(fingerId, from + (to - from) * (static_cast<float>(i) / steps));
    }
    PointerUp(fingerId);
    // Events added next may therefore be due before the drag's own moves, though they come later
    // in the list.
    when = start;
    return *this;
}

// The axis name travels in the text field, as button names do.
InputScript& InputScript::Axis(std::string name, float value) {
    ScriptedEvent& e = Add(Kind::Axis);
    e.text = std::move(name);
    e.value = value;
    return *this;
}
InputScript& InputScript::RemoveAxis(std::string name) {
    Add(Kind::RemoveAxis).text = std::move(name);
    return *this;
}
InputScript& InputScript::ButtonDown(std::string name) {
    Add(Kind::ButtonDown).text = std::move(name);
    return *this;
}
InputScript& InputScript::ButtonUp(std::string name) {
    Add(Kind::ButtonUp).text = std::move(name);
    return *this;
}
InputScript& InputScript::Focus(bool focused) {
    Add(Kind::Focus).flag = focused;
    return *this;
}
InputScript& InputScript::Pause(bool paused) {
    Add(Kind::Pause).flag = paused;
    return *this;
}
InputScript& InputScript::GamepadAxis(int axis, float value) {
    ScriptedEvent& e = Add(Kind::GamepadAxis);
    e.id = axis;
    e.value = value;
    return *this;
}

namespace {

// Reads the words of one line in turn; every getter fails once a word is missing or wrong.
class Words {
public:
    // Splits at runs of spaces and tabs. The words are views into the line, so its text must
    // outlive this object.
    explicit Words(std::string_view line) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
            // Blanks at the end of the line leave i equal to j, which must not add an empty word.
            if (j > i) words.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    bool Empty() const { return words.empty(); }
    // Event parsers check this last, to refuse a line with extra words.
    bool Done() const { return next >= words.size(); }
    // Past the end it gives an empty view, which the getters and name checks treat as a missing
    // word.
    std::string_view Word() { return next < words.size() ? words[next++] : std::string_view{}; }
    bool Number(float& out) {
        std::string_view w = Word();
        auto res = std::from_chars(w.data(), w.data() + w.size(), out);
        // The whole word must be used up: "12px" stops at the p and fails.
        return !w.empty() && res.ec == std::errc{} && res.ptr == w.data() + w.size();
    }
    bool Integer(int& out) {
        std::string_view w = Word();
        auto res = std::from_chars(w.data(), w.data() + w.size(), out);
        // "1.5" fails here, because reading stops at the point.
        return !w.empty() && res.ec == std::errc{} && res.ptr == w.data() + w.size();
    }
    bool Point(Vector2& out) { return Number(out.x) && Number(out.y); }
    // The rest of the line, joined by single spaces.
    std::string Rest() {
        std::string out;
        while (!Done()) {
            if (!out.empty()) out += ' ';
            out += Word();
        }
        return out;
    }

private:
    std::vector<std::string_view> words;
    size_t next = 0;
};

// One event after its moment; false when the words do not make one.
bool ParseEvent(Words& w, InputScript& s) {
    // Expects the moment to be set on the script already. An event may be added before an extra
    // word makes the line fail; Parse() then drops the whole script.
    std::string_view what = w.Word();
    if (what == "key") {
        std::string_view dir = w.Word();
        auto key = KeyCodeFromName(w.Word());
        if (!key || (dir != "down" && dir != "up")) return false;
        dir == "down" ? s.KeyDown(*key) : s.KeyUp(*key);
        return w.Done();
    }
    if (what == "text") {
        std::string rest = w.Rest();
        if (rest.empty()) return false;
        s.Text(std::move(rest));
        // No Done() check is needed, as Rest() takes all remaining words.
        return true;
    }
    if (what == "mouse") {
        std::string_view dir = w.Word();
        if (dir == "move") {
            Vector2 p;
            if (!w.Point(p)) return false;
            s.MouseMove(p);
        } else if (dir == "down" || dir == "up") {
            int button = 0;
            if (!w.Integer(button)) return false;
            dir == "down" ? s.MouseDown(button) : s.MouseUp(button);
        } else {
            return false;
        }
        return w.Done();
    }
    if (what == "scroll") {
        Vector2 d;
        if (!w.Point(d)) return false;
        s.Scroll(d);
        return w.Done();
    }
    if (what == "pointer") {
        std::string_view dir = w.Word();
        int id = 0;
        if (!w.Integer(id)) return false;
        Vector2 p;
        // Point() runs only when the direction matches, so a "move" still finds its two numbers
        // unread.
        if (dir == "down" && w.Point(p)) {
            s.PointerDown(id, p);
        } else if (dir == "move" && w.Point(p)) {
            s.PointerMove(id, p);
        } else if (dir == "up") {
            s.PointerUp(id);
        } else {
            return false;
        }
        return w.Done();
    }
    if (what == "drag") {
        int id = 0, steps = 0;
        Vector2 from, to;
        // Reads from left to right: in "drag 0 100 100 300 100 10" the finger is 0, the start 100
        // 100, the end 300 100 and the steps 10.
        if (!w.Integer(id) || !w.Point(from) || !w.Point(to) || !w.Integer(steps)) return false;
        s.Drag(id, from, to, steps);
        return w.Done();
    }
    if (what == "axis") {
        std::string name(w.Word());
        float v = 0.0f;
        if (name.empty()) return false;
        // "remove" is reserved here, so the text form cannot set an axis of that name.
        if (name == "remove") {
            std::string removed(w.Word());
            if (removed.empty()) return false;
            s.RemoveAxis(std::move(removed));
            return w.Done();
        }
        if (!w.Number(v)) return false;
        s.Axis(std::move(name), v);
        return w.Done();
    }
    if (what == "button") {
        std::string_view dir = w.Word();
        // A name is a single word in the text form, as blanks separate words.
        std::string name(w.Word());
        if (name.empty() || (dir != "down" && dir != "up")) return false;
        dir == "down" ? s.ButtonDown(std::move(name)) : s.ButtonUp(std::move(name));
        return w.Done();
    }
    if (what == "gamepad") {
        int axis = 0;
        float v = 0.0f;
        if (w.Word() != "axis" || !w.Integer(axis) || !w.Number(v)) return false;
        s.GamepadAxis(axis, v);
        return w.Done();
    }
    if (what == "focus" || what == "pause") {
        std::string_view v = w.Word();
        if (v != "on" && v != "off") return false;
        what == "focus" ? s.Focus(v == "on") : s.Pause(v == "on");
        return w.Done();
    }
    return false;
}

}  // namespace

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    // Collects into a local script, so a bad line leaves the caller's one as it was.
    InputScript s;
    int lineNumber = 0;
    size_t start = 0;
    // The last line needs no newline: start then lands one past the size and ends the loop. Empty
    // text passes once with an empty line and yields an empty script.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so the number in the error matches the text.
        ++lineNumber;
        // The cut applies anywhere, even inside a text event: "text a#b" types only "a".
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        Words w(line);
        if (w.Empty()) continue;
        std::string_view moment = w.Word();
        float at = 0.0f;
        bool ok = w.Number(at) && at >= 0.0f;
        // Frames must be whole: 2.5 becomes 2 when cast, differs and is refused, while "time 2.5"
        // is accepted.
        if (ok && moment == "frame" && at == static_cast<float>(static_cast<int>(at))) {
            s.AtFrame(static_cast<int>(at));
        } else if (ok && moment == "time") {
            s.AtTime(at);
        } else {
            ok = false;
        }
        // With a bad moment ParseEvent() is skipped, so no event gets the moment of an earlier
        // line.
        if (!ok || !ParseEvent(w, s)) {
            error = Format("Input script line {0} is not understood: {1}", lineNumber,
                           std::string(line));
            return false;
        }
    }
    // Replaces whatever the caller's script held; it does not append.
    out = std::move(s);
    return true;
}

}  // namespace Engine
