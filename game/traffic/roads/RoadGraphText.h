// The baked text of a road or sidewalk graph: reading and writing it without recursion.
//
// The text is an object {"$content": [points...], "$type": "Game.Traffic.RoadPoint[]"} (a bare
// array is read as well). Writing is depth first: a point is written in full at its first
// occurrence, inside the link that reaches it first, and as {"$ref":"id"} afterwards; a point
// referred to so carries "$id" as its last member. A graph nests one level per first visit, so a
// city's graph nests thousands deep: both directions keep their own stack on the heap.
//
// Writing a graph (the city generator's entry point):
//     Game::Traffic::RoadGraph graph;
//     RoadPoint* a = graph.Make();  ... set a->Point, a->LineCount, a->RoadLinks ...
//     graph.Points.push_back(a);    // every point, in the order it should be listed
//     std::string error;
//     if (!RoadGraphText::WriteFile("roads_vehicle.json", graph.Points, &error)) ...
// RoadMapPreprocessor::SplitLongLinks splits links longer than the longest segment first, as
// the baker does. The same points always give the same text, byte for byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/traffic/roads/RoadPoint.h"

namespace Game::Traffic {

class RoadGraphText {
public:
    static constexpr std::string_view TypeName = "Game.Traffic.RoadPoint[]";

    // What a reader accepts; anything beyond is refused, naming the file and the point.
    static constexpr size_t MaxTextBytes = 64u << 20;
    static constexpr size_t MaxPoints = 500000;
    static constexpr size_t MaxLinksPerPoint = 64;
    static constexpr float MaxCoordinate = 1.0e6f;       // [Units: metres, either sign]
    static constexpr int MaxLineCount = 16;              // [Limits: 0 <= value <= 16]
    static constexpr float MaxSpacerLineWidth = 100.0f;  // [Units: metres, either sign]

    // The text of the points in order; points reached only through links are written where
    // they are first reached.
    static std::string Write(const std::vector<RoadPoint*>& points);
    // The same into a text that is cleared first (keeps its capacity).
    static void Write(const std::vector<RoadPoint*>& points, std::string& out);
    // Writes the text to the file; false with the reason in `error` when it can't.
    static bool WriteFile(const std::string& path, const std::vector<RoadPoint*>& points,
                          std::string* error = nullptr);

    struct ReadResult {
        RoadGraph Graph;
        // Empty when the text was read; otherwise why not, naming the source (the graph is then
        // empty: a bad text is never half applied).
        std::string Error;
        bool Ok() const { return Error.empty(); }
    };
    // Reads the points of the text; `sourceName` names it in errors.
    static ReadResult Read(std::string_view text, std::string_view sourceName);
    // Reads the file (at most MaxTextBytes).
    static ReadResult ReadFile(const std::string& path);
};

}  // namespace Game::Traffic
