/*
 * Copies a pose depth first between two hierarchies, pairing the children at each level before
 * going down.
 */
#include "game/core/util/Utils.h"

#include "engine/core/SceneObject.h"

void Utils::CopyTransforms(const Engine::Transform& ethalon, Engine::Transform& subject) {
    subject.SetLocalPosition(ethalon.LocalPosition());
    subject.SetLocalRotation(ethalon.LocalRotation());
    subject.SetLocalScale(ethalon.LocalScale());
    for (int i = 0; i < ethalon.ChildCount(); ++i) {
        const Engine::Transform& child = *ethalon.GetChild(i);
        const std::string& name = child.GetSceneObject().Name();
        // Trying the same index first lets siblings that share a name keep separate partners; a
        // search by name would give them all the first match.
        Engine::Transform* counterpart = subject.GetChild(i);
        if (!counterpart || counterpart->GetSceneObject().Name() != name) {
            counterpart = nullptr;
            for (Engine::Transform* candidate : subject.Children()) {
                if (candidate->GetSceneObject().Name() == name) {
                    counterpart = candidate;
                    break;
                }
            }
        }
        // Without a counterpart the whole branch below this child is left out.
        if (counterpart) CopyTransforms(child, *counterpart);
    }
}
