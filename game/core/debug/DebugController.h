// The developers' frame counter: in debug builds the frames per second over the top of the
// screen, or with the advanced view the move axes and the screen too, and a graph of the last
// frames' times beside it.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

class DebugController : public Engine::Component {
public:
    static constexpr float FontSize = 45.0f;
    // [Units: seconds of real time] gathered for one count.
    static constexpr float CountPeriod = 1.0f;
    static constexpr int GraphFrames = 120;
    // [Units: milliseconds] The top of the graph.
    static constexpr float GraphCeiling = 50.0f;

    // Set when it starts to whether the build is a debug build.
    bool DebugMode = false;
    bool AdvancedMode = false;

    float Fps() const { return _fps; }
    // What the label shows.
    std::string Label() const;

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void DrawGraph(float left, float top) const;

    float _timeFps = 0.0f;
    int _framesCount = 0;
    float _fps = 0.0f;
    // [Units: seconds] The last frames' times, oldest at `next`.
    std::array<float, GraphFrames> frameTimes{};
    int next = 0;
};
