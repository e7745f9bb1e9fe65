// The developers' map snapshot: a camera straight above the map's world rectangle draws the city
// without fog into a picture file of the data folder, and the map shows that picture from then
// on. Development builds only: the game build takes no snapshot.
#pragma once

#include <string>

#include "engine/core/Component.h"

class SnapShotForMiniMap : public Engine::Component {
public:
    // The camera template the snapshot is drawn with; it carries this component.
    static constexpr const char* SnapshotCameraTemplate = "SnapshotCamera";
    // The folder of the snapshots under the data folder.
    static constexpr const char* SnapshotFolderName = "MiniMap";
    // Samples per pixel of the snapshot's picture.
    static inline int MultisamplingCount = 1;
    // [Units: pixels] [Limits: 16 <= value <= 4096] the picture's size.
    int ResWidth = 1024;
    int ResHeight = 1024;
    static constexpr int MinResolution = 16;
    static constexpr int MaxResolution = 4096;

    // Draws the map's world rectangle from above into a picture of snapshotSize pixels each way
    // and gives it to the map. Throws "Not find world space!" when the scene has no map
    // rectangle.
    static void CreateNewMinimapSnapshot(int snapshotSize);
    // Draws the camera's view into a picture file; its path, or empty in the game build or
    // where nothing draws.
    std::string TakeSnapshot();
    // "MapSnapshot_{scene}_{width}x{height}_{yyyy-MM-dd_HH-mm-ss}.png"
    static std::string SnapshotName(int width, int height);
    static std::string SnapshotFolder();
};
