// Baked road graphs, as a damaged or hand-edited data file holds them: a text is read as points
// or refused with a message, never half; points that were read write a text that reads back
// to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/traffic/roads/RoadGraphText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Game::Traffic::RoadGraphText;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoadGraphText::ReadResult read = RoadGraphText::Read(text, "roads.json");
    if (!read.Ok()) {
        if (!read.Graph.Empty() || read.Graph.OwnedCount() != 0) std::abort();
        if (read.Error.rfind("roads.json: ", 0) != 0) std::abort();
        return 0;
    }
    const std::string written = RoadGraphText::Write(read.Graph.Points);
    RoadGraphText::ReadResult again = RoadGraphText::Read(written, "written.json");
    if (!again.Ok()) std::abort();
    if (again.Graph.Points.size() != read.Graph.Points.size()) std::abort();
    if (RoadGraphText::Write(again.Graph.Points) != written) std::abort();
    return 0;
}
