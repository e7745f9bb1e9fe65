/*
 * Turns a graph of road points into one JSON text and back. Points can refer to one another in
 * cycles, so writing gives a point in full where it is first met and a "$ref" to its "$id"
 * afterwards, and adds the ids in a final pass. Reading makes the points while it parses, puts
 * references aside and ties them once the whole text has been read. Both directions keep open
 * objects on a stack of frames and advance the top one step by step. A refusal thrown inside the
 * reader becomes an error string in Read, which then empties the graph.
 */
#include "game/traffic/roads/RoadGraphText.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "game/core/serialization/JsonTextWriter.h"

namespace Game::Traffic {

namespace {

using Game::GlobalComponent::JsonTextWriter;

// The largest text that reads back as the largest finite single.
constexpr double MaxSingleText = 3.4028235e38;

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    explicit Writer(std::string& out) : out(out) {}

    // Each listed point is drained before the next comma, so what can be reached from it through
    // links and next points is already in the text when the following entry comes. An entry met
    // earlier inside another one then shrinks to a "$ref". The ids go in last, because the offsets
    // kept in state must stay true until all points are finished.
    void Document(const std::vector<RoadPoint*>& points) {
        state.reserve(points.size() * 2);
        out += "{\"$content\":[";
        for (size_t i = 0; i < points.size(); ++i) {
            if (i) out += ',';
            Value(points[i]);
            Drain();
        }
        out += "],\"$type\":\"";
        out += RoadGraphText::TypeName;
        out += "\"}";
        InsertIds();
    }

private:
    // What is known of a point already met. id stays -1 until a second mention needs it; end is
    // the byte offset in out just before the point's closing brace, set when the point is
    // finished, and marks where "$id" can be inserted.
    struct State {
        int id = -1;
        size_t end = 0;
    };
    // A point being written: its links up to `link`, then the members after them by stage.
    struct Frame {
        const RoadPoint* point;
        int stage;
        size_t link;
    };
    // The stage tells what to do when a frame is on top again: Links starts the next link or
    // closes the array, LinkTail finishes a link whose point has just been written, Qwest and User
    // carry on after the values of NextPointToQwest and NextPointToUserpoint.
    enum Stage { Links, LinkTail, Qwest, User };

    // A member whose value is a point: null, a reference, or the point in full, whose frame is
    // then pushed.
    void Value(const RoadPoint* p) {
        if (!p) {
            out += "null";
            return;
        }
        // The point is registered before its members are written, so a path that leads back to a
        // point still open finds it here and writes a reference instead of looping forever.
        auto [it, fresh] = state.try_emplace(p);
        if (!fresh) {
            // Ids are handed out at the first reference, counting from 0. If A links to B and B
            // links back to A, listing A then B gives A the id 0 from B's link and B the id 1 from
            // the second entry.
            if (it->second.id < 0) it->second.id = nextId++;
            out += "{\"$ref\":\"";
            JsonTextWriter::AppendInteger(out, it->second.id);
            out += "\"}";
            return;
        }
        out += "{\"Point\":{\"x\":";
        JsonTextWriter::AppendSingle(out, p->Point.x);
        out += ",\"y\":";
        JsonTextWriter::AppendSingle(out, p->Point.y);
        out += ",\"z\":";
        JsonTextWriter::AppendSingle(out, p->Point.z);
        out += "},\"RoadLinks\":[";
        stack.push_back({p, Links, 0});
    }

    // Writes until no point is open. A chain of points nests as deep as it is long, so the pending
    // ones live in a vector and not on the call stack.
    void Drain() {
        while (!stack.empty()) {
            const size_t top = stack.size() - 1;
            const RoadPoint* p = stack[top].point;
            switch (stack[top].stage) {
                case Links:
                    if (stack[top].link < p->RoadLinks.size()) {
                        if (stack[top].link) out += ',';
                        out += "{\"Link\":";
                        // The next stage is stored before Value is called, as Value may push a
                        // frame and move the vector's storage. Once the nested point is finished,
                        // this frame resumes at LinkTail; for a null or a reference nothing is
                        // pushed and it resumes at once.
                        stack[top].stage = LinkTail;
                        Value(p->RoadLinks[stack[top].link].Link);
                        break;
                    }
                    out += "],\"LineCount\":";
                    JsonTextWriter::AppendInteger(out, p->LineCount);
                    out += ",\"SpeedLimit\":";
                    JsonTextWriter::AppendSingle(out, p->SpeedLimit);
                    out += ",\"DijkstraDistQwest\":";
                    JsonTextWriter::AppendSingle(out, p->DijkstraDistQwest);
                    out += ",\"DijkstraDistUser\":";
                    JsonTextWriter::AppendSingle(out, p->DijkstraDistUser);
                    out += ",\"NextPointToQwest\":";
                    stack[top].stage = Qwest;
                    Value(p->NextPointToQwest);
                    break;
                case LinkTail:
                    out += ",\"SpacerLineWidth\":";
                    JsonTextWriter::AppendSingle(out,
                                                 p->RoadLinks[stack[top].link].SpacerLineWidth);
                    out += '}';
                    ++stack[top].link;
                    stack[top].stage = Links;
                    break;
                case Qwest:
                    out += ",\"NextPointToUserpoint\":";
                    stack[top].stage = User;
                    Value(p->NextPointToUserpoint);
                    break;
                default:
                    out += ",\"PhantomPoint\":";
                    out += p->PhantomPoint ? "true" : "false";
                    // The offset is taken ahead of the brace, so an inserted "$id" becomes the
                    // object's last member. A nested point gets here before the one around it,
                    // which keeps completed sorted by end.
                    state[p].end = out.size();
                    completed.push_back(p);
                    out += '}';
                    stack.pop_back();
                    break;
            }
        }
    }

    // A point's id is known only once something refers to it, after the point was written:
    // the ids go in at the points' ends in one pass. The ends grow in the order of completion.
    void InsertIds() {
        size_t extra = 0;
        // An insertion takes 8 bytes before the number, up to 10 digits and a closing quote, 19 at
        // most, so 20 each is enough room.
        for (const RoadPoint* p : completed)
            if (state[p].id >= 0) extra += 20;
        if (!extra) return;
        std::string result;
        result.reserve(out.size() + extra);
        size_t from = 0;
        // Copies the text in slices up to each end that needs an id. With ends 40 and 90 that is
        // bytes 0 to 39, an id, bytes 40 to 89, an id, then the tail. Inserting in place would
        // move the whole tail again for each id.
        for (const RoadPoint* p : completed) {
            const State& s = state[p];
            if (s.id < 0) continue;
            result.append(out, from, s.end - from);
            result += ",\"$id\":\"";
            JsonTextWriter::AppendInteger(result, s.id);
            result += '"';
            from = s.end;
        }
        result.append(out, from, std::string::npos);
        out.swap(result);
    }

    std::string& out;
    std::unordered_map<const RoadPoint*, State> state;
    std::vector<const RoadPoint*> completed;
    std::vector<Frame> stack;
    int nextId = 0;
};

// ---------------------------------------------------------------------------------------------
// Reading

class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses in one pass without building a JSON tree, and refuses a member it does not know. text and
// source are views, so the characters behind them have to outlive the reader. The graph makes and
// keeps the points; content, ids, frames and fixups hold plain pointers to them, so the graph must
// not be cleared while the reader works.
class Reader {
public:
    Reader(std::string_view text, std::string_view source, RoadGraph& graph)
        : text(text), source(source), graph(graph) {}

    void Document() {
        // About one point per 300 bytes in baked texts.
        ids.reserve(text.size() / 300);
        // Reckons on two references per point: 300,000 bytes of text give room for 1,000 ids and
        // 2,000 fixups.
        fixups.reserve(text.size() / 150);
        SkipSpace();
        if (Peek() == '[') {
            ++pos;
            Push({Kind::Content, nullptr, 0, true, 0});
        } else if (Peek() == '{') {
            ++pos;
            Push({Kind::Document, nullptr, 0, true, 0});
        } else {
            Fail("does not hold road points (expected an array or an object)");
        }
        Run();
        SkipSpace();
        if (pos != text.size()) Syntax("text after the end of the road points");
        if (!sawContent) Fail("does not hold road points (no \"$content\")");
        // References are tied before content moves to the graph, because Assign writes through
        // content's indexes. Points is therefore set only for a text accepted in full.
        Resolve();
        graph.Points = std::move(content);
    }

private:
    enum class Kind : uint8_t { Document, Content, Point, Links, Link };
    // Members of a point, one bit each, so that a member given twice is refused.
    enum Member : uint32_t {
        MPoint = 1,
        MLinks = 2,
        MLines = 4,
        MSpeed = 8,
        MQwest = 16,
        MUser = 32,
        MNextQwest = 64,
        MNextUser = 128,
        MPhantom = 256,
        MId = 512,
        MLink = 1024,
        MWidth = 2048
    };
    // An open object or array. link is used by Kind::Link alone; first is true until a member or
    // element has been read, so that no comma is expected before it; seen collects the Member bits
    // of points and links.
    struct Frame {
        Kind kind;
        RoadPoint* point;
        size_t link;
        bool first;
        uint32_t seen;
    };
    // Where a point value goes: the content list, a link, or one of the two next points.
    enum class Slot : uint8_t { Content, Link, NextQwest, NextUser };
    // Names a place by owner and index, not by address, since content and RoadLinks can go on
    // growing while a fixup waits. owner is null for the content slot.
    struct Target {
        Slot slot;
        RoadPoint* owner;
        size_t index;
    };
    // A "$ref" read but not yet tied. The writer puts "$id" at the end of a point, so a reference
    // from inside that point comes before its id is known.
    struct Fixup {
        Target target;
        int id;
    };

    void Push(const Frame& f) { stack.push_back(f); }

    // A step deals with the next member, element or closing bracket of the top frame, and a frame
    // it pushes is finished before the older one goes on. Steps take an index, as a push can move
    // the frames in memory.
    void Run() {
        while (!stack.empty()) {
            const size_t top = stack.size() - 1;
            switch (stack[top].kind) {
                case Kind::Document:
                    DocumentStep(top);
                    break;
                case Kind::Content:
                    ContentStep(top);
                    break;
                case Kind::Point:
                    PointStep(top);
                    break;
                case Kind::Links:
                    LinksStep(top);
                    break;
                case Kind::Link:
                    LinkStep(top);
                    break;
            }
        }
    }

    // Reads the separator before the next member or element; false at the closing bracket.
    bool Next(size_t top, char close) {
        // A comma before the closing bracket is refused: after "[a," this returns true and the
        // element reader then meets the "]". At the end of the text Peek gives a zero byte, which
        // is neither bracket nor comma, so a missing bracket ends in an error as well.
        SkipSpace();
        if (Peek() == close) {
            ++pos;
            return false;
        }
        if (!stack[top].first) Expect(',');
        stack[top].first = false;
        return true;
    }

    void DocumentStep(size_t top) {
        if (!Next(top, '}')) {
            stack.pop_back();
            return;
        }
        const std::string_view key = Key();
        if (key == "$content") {
            if (sawContent) Fail("\"$content\" is given twice");
            sawContent = true;
            SkipSpace();
            Expect('[');
            Push({Kind::Content, nullptr, 0, true, 0});
        } else if (key == "$type") {
            SkipSpace();
            const std::string type(String());
            if (type != RoadGraphText::TypeName)
                Fail("\"$type\" is \"" + type + "\", not \"" +
                     std::string(RoadGraphText::TypeName) + "\"");
        } else {
            Fail("unknown member \"" + std::string(key) + "\" of the document");
        }
    }

    void ContentStep(size_t top) {
        if (!Next(top, ']')) {
            // For a bare array this is the only place that sets the flag; without it Document
            // would refuse the text for lack of "$content".
            sawContent = true;
            stack.pop_back();
            return;
        }
        // This counts entries, references included, while the check in PointValue counts points
        // made. Both are needed: a list of references makes no points, and nested points add no
        // entries.
        if (content.size() >= RoadGraphText::MaxPoints)
            Fail("lists more than " + std::to_string(RoadGraphText::MaxPoints) + " points");
        // The entry exists before its value is read, so a "$ref" has an index that Resolve can
        // fill.
        content.push_back(nullptr);
        PointValue({Slot::Content, nullptr, content.size() - 1});
    }

    void PointStep(size_t top) {
        if (!Next(top, '}')) {
            // The position is the only member a point must have. Absent ones keep what graph.Make
            // gave them.
            if (!(stack[top].seen & MPoint)) FailAt(stack[top].point, "has no \"Point\"");
            stack.pop_back();
            return;
        }
        const std::string_view key = Key();
        PointMember(top, key);
    }

    void PointMember(size_t top, std::string_view key) {
        RoadPoint* p = stack[top].point;
        // Refuses a repeated member before its value is read, so an earlier value is not
        // overwritten and a second "RoadLinks" can't append to the first.
        auto once = [&](Member m) {
            if (stack[top].seen & m) FailAt(p, "gives \"" + std::string(key) + "\" twice");
            stack[top].seen |= m;
        };
        if (key == "Point") {
            once(MPoint);
            Vector(p);
        } else if (key == "RoadLinks") {
            once(MLinks);
            SkipSpace();
            Expect('[');
            Push({Kind::Links, p, 0, true, 0});
        } else if (key == "LineCount") {
            once(MLines);
            p->LineCount = Integer(p, "LineCount", 0, RoadGraphText::MaxLineCount);
        } else if (key == "SpeedLimit") {
            once(MSpeed);
            p->SpeedLimit = Single(p, "SpeedLimit", 0.0, MaxSingleText);
        } else if (key == "DijkstraDistQwest") {
            once(MQwest);
            p->DijkstraDistQwest = Single(p, "DijkstraDistQwest", 0.0, MaxSingleText);
        } else if (key == "DijkstraDistUser") {
            once(MUser);
            p->DijkstraDistUser = Single(p, "DijkstraDistUser", 0.0, MaxSingleText);
        } else if (key == "NextPointToQwest") {
            once(MNextQwest);
            PointValue({Slot::NextQwest, p, 0});
        } else if (key == "NextPointToUserpoint") {
            once(MNextUser);
            PointValue({Slot::NextUser, p, 0});
        } else if (key == "PhantomPoint") {
            once(MPhantom);
            p->PhantomPoint = Boolean(p, "PhantomPoint");
        } else if (key == "$id") {
            once(MId);
            SkipSpace();
            const int id = Id();
            // emplace leaves an existing entry alone and returns false, which turns a shared id
            // into an error. Ids compare as numbers, so "7" and "07" are the same.
            if (!ids.emplace(id, p).second)
                FailAt(p, "carries the id \"" + std::to_string(id) + "\", which another point has");
        } else {
            FailAt(p, "has an unknown member \"" + std::string(key) + "\"");
        }
    }

    void LinksStep(size_t top) {
        if (!Next(top, ']')) {
            stack.pop_back();
            return;
        }
        RoadPoint* p = stack[top].point;
        if (p->RoadLinks.size() >= RoadGraphText::MaxLinksPerPoint)
            FailAt(p,
                   "has more than " + std::to_string(RoadGraphText::MaxLinksPerPoint) + " links");
        SkipSpace();
        Expect('{');
        p->RoadLinks.emplace_back();
        Push({Kind::Link, p, p->RoadLinks.size() - 1, true, 0});
    }

    void LinkStep(size_t top) {
        RoadPoint* p = stack[top].point;
        const size_t link = stack[top].link;
        if (!Next(top, '}')) {
            if (!(stack[top].seen & MLink))
                FailAt(p, "link " + std::to_string(link) + " has no \"Link\"");
            stack.pop_back();
            return;
        }
        const std::string_view key = Key();
        if (key == "Link") {
            if (stack[top].seen & MLink)
                FailAt(p, "link " + std::to_string(link) + " gives \"Link\" twice");
            stack[top].seen |= MLink;
            PointValue({Slot::Link, p, link});
        } else if (key == "SpacerLineWidth") {
            if (stack[top].seen & MWidth)
                FailAt(p, "link " + std::to_string(link) + " gives \"SpacerLineWidth\" twice");
            stack[top].seen |= MWidth;
            p->RoadLinks[link].SpacerLineWidth =
                Single(p, "RoadLinks.SpacerLineWidth", -RoadGraphText::MaxSpacerLineWidth,
                       RoadGraphText::MaxSpacerLineWidth);
        } else {
            FailAt(p, "link " + std::to_string(link) + " has an unknown member \"" +
                          std::string(key) + "\"");
        }
    }

    // A point, a reference to one, or null where null is allowed. A full point pushes its frame
    // with its first member read.
    void PointValue(const Target& target) {
        SkipSpace();
        const char c = Peek();
        if (c == 'n') {
            Literal("null");
            if (target.slot == Slot::Link)
                FailAt(target.owner,
                       "link " + std::to_string(target.index) + " has a null \"Link\"");
            if (target.slot == Slot::Content)
                Fail("entry " + std::to_string(target.index) + " of \"$content\" is null");
            return;
        }
        if (c != '{') Syntax("expected a road point");
        ++pos;
        SkipSpace();
        if (Peek() == '}') Syntax("an empty object is not a road point");
        // The first key decides: "$ref" makes this a reference, which may hold nothing else, and
        // another key starts a new point. That key is then already consumed, so the frame begins
        // with first set to false and PointMember is called for it directly.
        const std::string_view key = Key();
        if (key == "$ref") {
            SkipSpace();
            const int id = Id();
            SkipSpace();
            Expect('}');
            fixups.push_back({target, id});
            return;
        }
        if (graph.OwnedCount() >= RoadGraphText::MaxPoints)
            Fail("holds more than " + std::to_string(RoadGraphText::MaxPoints) + " points");
        RoadPoint* p = graph.Make();
        Assign(target, p);
        Push({Kind::Point, p, 0, false, 0});
        PointMember(stack.size() - 1, key);
    }

    void Assign(const Target& t, RoadPoint* p) {
        switch (t.slot) {
            case Slot::Content:
                content[t.index] = p;
                break;
            case Slot::Link:
                t.owner->RoadLinks[t.index].Link = p;
                break;
            case Slot::NextQwest:
                t.owner->NextPointToQwest = p;
                break;
            case Slot::NextUser:
                t.owner->NextPointToUserpoint = p;
                break;
        }
    }

    // Runs after the whole text is read, so a reference may stand before or after the point that
    // carries the id. An id that no point has refuses the whole text.
    void Resolve() {
        for (const Fixup& f : fixups) {
            auto it = ids.find(f.id);
            if (it == ids.end()) {
                const std::string what =
                    "refers to the id \"" + std::to_string(f.id) + "\", which no point carries";
                if (f.target.owner) FailAt(f.target.owner, what);
                Fail("entry " + std::to_string(f.target.index) + " of \"$content\" " + what);
            }
            Assign(f.target, it->second);
        }
    }

    void Vector(RoadPoint* p) {
        SkipSpace();
        Expect('{');
        // One bit per axis: x is 1, y is 2, z is 4, and all three make 7. The order is free, but
        // {"x":1,"z":2} ends with 5 and is refused.
        uint32_t seen = 0;
        bool first = true;
        for (;;) {
            SkipSpace();
            if (Peek() == '}') {
                ++pos;
                break;
            }
            if (!first) Expect(',');
            first = false;
            const std::string_view key = Key();
            const int axis = key == "x" ? 0 : key == "y" ? 1 : key == "z" ? 2 : -1;
            if (axis < 0) FailAt(p, "\"Point\" has an unknown member \"" + std::string(key) + "\"");
            if (seen & (1u << axis))
                FailAt(p, "\"Point\" gives \"" + std::string(key) + "\" twice");
            seen |= 1u << axis;
            p->Point[axis] = Single(p,
                                    axis == 0   ? "Point.x"
                                    : axis == 1 ? "Point.y"
                                                : "Point.z",
                                    -RoadGraphText::MaxCoordinate, RoadGraphText::MaxCoordinate);
        }
        if (seen != 7u) FailAt(p, "\"Point\" needs \"x\", \"y\" and \"z\"");
    }

    // --- Tokens

    char Peek() const { return pos < text.size() ? text[pos] : '\0'; }

    void SkipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }

    void Expect(char c) {
        SkipSpace();
        if (Peek() != c) Syntax(std::string("expected '") + c + "'");
        ++pos;
    }

    void Literal(std::string_view word) {
        if (text.substr(pos, word.size()) != word) Syntax("expected " + std::string(word));
        pos += word.size();
    }

    // Names and ids seldom hold escapes: those without are views of the text itself.
    std::string_view Key() {
        SkipSpace();
        std::string_view key = String();
        Expect(':');
        return key;
    }

    // Expects pos on the opening quote. The result is a view into text when there is no escape,
    // otherwise into scratch, which the next text with an escape overwrites. A caller that needs
    // the characters for longer has to copy them, as Id does.
    std::string_view String() {
        if (Peek() != '"') Syntax("expected a text");
        const size_t start = pos + 1;
        for (size_t i = start; i < text.size(); ++i) {
            const char c = text[i];
            // An escape or a control character sends the text to the slower loop below, which
            // starts again after the opening quote and decodes it or reports the error.
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) break;
            if (c == '"') {
                pos = i + 1;
                return text.substr(start, i - start);
            }
        }
        ++pos;
        std::string& s = scratch;
        s.clear();
        for (;;) {
            if (pos >= text.size()) Syntax("unterminated text");
            const char c = text[pos++];
            if (c == '"') return s;
            if (static_cast<unsigned char>(c) < 0x20) Syntax("control character in a text");
            if (c != '\\') {
                s += c;
                continue;
            }
            if (pos >= text.size()) Syntax("unterminated text");
            const char e = text[pos++];
            switch (e) {
                case '"':
                    s += '"';
                    break;
                case '\\':
                    s += '\\';
                    break;
                case '/':
                    s += '/';
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'a':
                    s += '\a';
                    break;
                case '0':
                    s += '\0';
                    break;
                case 'u': {
                    if (pos + 4 > text.size()) Syntax("short \\u escape");
                    unsigned code = 0;
                    auto [end, ec] =
                        std::from_chars(text.data() + pos, text.data() + pos + 4, code, 16);
                    // Fewer than four hex digits stop from_chars early: "12G4" reads 0x12 and
                    // leaves end at the "G", so the comparison of end catches it.
                    if (ec != std::errc() || end != text.data() + pos + 4) Syntax("bad \\u escape");
                    pos += 4;
                    // Only names and ids are texts here: any code point past ASCII is kept as
                    // a marker, never compared equal to a name.
                    s += code < 0x80 ? static_cast<char>(code) : '?';
                    break;
                }
                default:
                    Syntax("bad escape in a text");
            }
        }
    }

    // A JSON number; `integral` tells whether it had no fraction and no exponent.
    double Number(bool& integral) {
        SkipSpace();
        // The shape is checked by hand first, because from_chars alone would also take words such
        // as "inf" and "nan".
        const size_t start = pos;
        if (Peek() == '-') ++pos;
        auto digits = [&] {
            const size_t from = pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
            return pos - from;
        };
        if (!digits()) Syntax("expected a number");
        integral = true;
        if (Peek() == '.') {
            ++pos;
            // Judged by spelling, not by value: 2.0 and 2e0 count as not integral, so a LineCount
            // of two has to be written as 2.
            integral = false;
            if (!digits()) Syntax("expected digits after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos;
            integral = false;
            if (Peek() == '+' || Peek() == '-') ++pos;
            if (!digits()) Syntax("expected digits in the exponent");
        }
        double value = 0.0;
        auto [end, ec] = std::from_chars(text.data() + start, text.data() + pos, value);
        if (ec == std::errc::result_out_of_range) {
            // Too large for any field; the bounds below name it.
            value = text[start] == '-' ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
        } else if (ec != std::errc() || end != text.data() + pos) {
            Syntax("bad number");
        }
        return value;
    }

    float Single(RoadPoint* p, std::string_view field, double lo, double hi) {
        bool integral = false;
        const double v = Number(integral);
        // Tested in double precision before narrowing, so a SpeedLimit of 1e39 is refused here and
        // does not reach the cast to float.
        if (!(v >= lo && v <= hi))
            FailAt(p, "\"" + std::string(field) + "\" is out of range (" + Bound(lo) + " to " +
                          Bound(hi) + ")");
        const float f = static_cast<float>(v);
        return f > RoadPoint::NoSpeedLimit ? RoadPoint::NoSpeedLimit : f;
    }

    int Integer(RoadPoint* p, std::string_view field, int lo, int hi) {
        bool integral = false;
        const double v = Number(integral);
        if (!integral) FailAt(p, "\"" + std::string(field) + "\" is not an integer");
        if (!(v >= lo && v <= hi))
            FailAt(p, "\"" + std::string(field) + "\" is out of range (" + std::to_string(lo) +
                          " to " + std::to_string(hi) + ")");
        return static_cast<int>(v);
    }

    bool Boolean(RoadPoint* p, std::string_view field) {
        SkipSpace();
        if (text.substr(pos, 4) == "true") {
            pos += 4;
            return true;
        }
        if (text.substr(pos, 5) == "false") {
            pos += 5;
            return false;
        }
        FailAt(p, "\"" + std::string(field) + "\" is not true or false");
    }

    int Id() {
        const std::string s(String());
        int id = -1;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), id);
        // from_chars must use up the whole text, so "12a" and " 12" are refused, and a number too
        // large for int fails through ec. The last test turns down "-1".
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || id < 0)
            Fail("the id \"" + s + "\" is not a decimal number");
        return id;
    }

    static std::string Bound(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    // --- Errors

    // 1 + the point's number in reading order; 0 when unknown. Only errors ask, so a walk of
    // the graph's points is cheap enough.
    size_t Number(const RoadPoint* p) const {
        for (size_t i = 0; i < graph.OwnedCount(); ++i)
            if (graph.At(i) == p) return i + 1;
        return 0;
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw Refused(std::string(source) + ": " + why);
    }
    [[noreturn]] void Syntax(const std::string& why) const {
        Fail(why + " at byte " + std::to_string(pos));
    }
    // Names the point by its number in reading order and, once read, its position.
    [[noreturn]] void FailAt(const RoadPoint* p, const std::string& why) const {
        std::string name = "point";
        // Number counts from 1 to keep 0 for unknown, while messages count from 0: the third point
        // made is "point 2".
        if (const size_t n = Number(p)) name += " " + std::to_string(n - 1);
        if (p) {
            char at[96];
            std::snprintf(at, sizeof at, " (at %g, %g, %g)", p->Point.x, p->Point.y, p->Point.z);
            name += at;
        }
        Fail(name + " " + why);
    }

    std::string_view text;
    std::string_view source;
    RoadGraph& graph;
    size_t pos = 0;
    bool sawContent = false;
    std::vector<Frame> stack;
    std::vector<RoadPoint*> content;
    std::vector<Fixup> fixups;
    std::unordered_map<int, RoadPoint*> ids;
    std::string scratch;
};

}  // namespace

std::string RoadGraphText::Write(const std::vector<RoadPoint*>& points) {
    std::string out;
    Write(points, out);
    return out;
}

void RoadGraphText::Write(const std::vector<RoadPoint*>& points, std::string& out) {
    out.clear();
    Writer(out).Document(points);
}

bool RoadGraphText::WriteFile(const std::string& path, const std::vector<RoadPoint*>& points,
                              std::string* error) {
    const std::string text = Write(points);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered and sets the stream's fail state when that goes
    // wrong, so a full disk can be noticed before true is returned.
    if (file) file.close();
    if (file) return true;
    if (error) *error = path + ": can't be written";
    return false;
}

RoadGraphText::ReadResult RoadGraphText::Read(std::string_view text, std::string_view sourceName) {
    ReadResult result;
    if (text.size() > MaxTextBytes) {
        result.Error = std::string(sourceName) + ": is larger than " +
                       std::to_string(MaxTextBytes >> 20) + " MB";
        return result;
    }
    try {
        Reader(text, sourceName, result.Graph).Document();
    } catch (const Refused& e) {
        // The reader fills the result's graph directly, so after a refusal it still holds the
        // points made so far. Clearing them gives the caller an error and no half-read graph.
        // Exceptions of other types pass through.
        result.Graph.Clear();
        result.Error = e.what();
    }
    return result;
}

RoadGraphText::ReadResult RoadGraphText::ReadFile(const std::string& path) {
    ReadResult result;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.Error = path + ": can't be read";
        return result;
    }
    std::string text;
    char buffer[1 << 16];
    // The last block is usually short: read then fails, but gcount still tells how many bytes
    // came. A file of 100,000 bytes gives 65,536, then 34,464, then 0, which ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        // Checked block by block, so an oversized file is given up within one block of the limit
        // and is not loaded whole.
        if (text.size() > MaxTextBytes) {
            result.Error = path + ": is larger than " + std::to_string(MaxTextBytes >> 20) + " MB";
            return result;
        }
    }
    // The loop ends alike at the end of the file and on a read error; bad tells the second from
    // the first, so a partly read text is not parsed.
    if (file.bad()) {
        result.Error = path + ": can't be read";
        return result;
    }
    return Read(text, path);
}

}  // namespace Game::Traffic
