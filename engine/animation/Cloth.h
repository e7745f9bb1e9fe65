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
        // Which ends move: both, only b (a is pinned) or only a. Links between two pins are left
        // out, as they move nothing.
        enum class Ends : int { Both, OnlyB, OnlyA } ends;
    };
    // A side or a sphere as it stands for one step: the wearer does not move during it.
    struct StepSide {
        Matrix4x4 toLocal, fromLocal;
        Vector3 normal;
        float offset;
        // The side's test straight from world space, to pass by particles well clear of it, and
        // what bounds its rounding against the exact test (per unit of a world coordinate, and
        // for the frame's position).
        Vector3 across;
        float along, perUnit, fixed;
    };
    struct StepSphere {
        Vector3 centre;
        float radius;
        float clear;  // a squared distance beyond which the particle is surely outside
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
    std::vector<StepSide> stepSides;
    std::vector<StepSphere> stepSpheres;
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
