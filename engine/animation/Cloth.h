// A hanging sheet of cloth: a grid of particles whose top row is pinned to its object, pulled by
// gravity and the object's own motion, kept in shape by distance constraints and out of a few
// spheres (the wearer's body). Verlet steps of a fixed length after the frame's animation; the
// object's mesh is rewritten from the particles, both faces drawn. Switching the component off
// and on again puts the sheet back at rest.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Transform;

class Cloth : public Component {
public:
    struct Sphere {
        Ref<Transform> centre;
        Vector3 offset{0.0f};  // in the centre's local space
        float radius = 0.1f;
    };

    // [Units: 1/s] share of the particles' speed lost per second.
    float damping = 2.0f;
    // [Units: m/s²]
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    int iterations = 4;
    std::vector<Sphere> colliders;
    // A side the sheet stays on (its wearer's back): in the frame's local space, points p with
    // dot(p, normal) >= offset.
    struct HalfSpace {
        Ref<Transform> frame;
        Vector3 normal{0.0f, 0.0f, -1.0f};
        float offset = 0.0f;
    };
    std::vector<HalfSpace> sides;

    // Lays out columns x rows particles (at least 2 x 2) over width x length, hanging down the
    // object's -y from its origin, the top row pinned; makes the mesh of the object's
    // MeshFilter when it has one.
    void Build(int columns, int rows, float width, float length);
    // Every particle back at its place at rest under the object's pose now.
    void ResetToRest();

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    // World positions, row by row from the pinned top.
    const std::vector<Vector3>& Particles() const { return position; }
    const MeshPtr& GetMesh() const { return mesh; }

    void OnEnable() override;
    void LateUpdate() override;
    // One step of the given length (the frame's steps use a fixed one).
    void Step(float dt);

private:
    struct Link {
        int a;
        int b;
        float rest;
    };

    void WriteMesh();
    // One step with the pinned row at `pinned`.
    void StepWithPins(float dt);

    int columns = 0;
    int rows = 0;
    std::vector<Vector3> rest;  // local, at rest
    std::vector<Vector3> position;
    std::vector<Vector3> previous;
    std::vector<Link> links;
    // The pinned row: where the frame's steps carry it from and to, and where it is this step.
    std::vector<Vector3> pinnedFrom;
    std::vector<Vector3> pinnedTo;
    std::vector<Vector3> pinned;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    MeshPtr mesh;
    float pending = 0.0f;
};

}  // namespace Engine
