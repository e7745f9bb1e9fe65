#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// Shapes this close count as touching, as the platform's contact offset.
constexpr float TouchDistance = 0.01f;

Vector3 LinearVelocity(const PhysicsObject* o, bool beforeStep) {
    if (o && o->kind == PhysicsObject::Kind::Attached) o = o->owner;
    if (!o || !o->rigid) return Vec3::Zero;
    return FromBt(beforeStep ? o->stepVelocity : o->rigid->getLinearVelocity());
}

bool AnswersAll(const Component&) {
    return true;
}

// Calls f on every live component of the object that may answer; a callback may destroy
// anything.
template <typename A, typename F>
void SendTo(SceneObject& object, const char* what, A&& answers, F&& f) {
    ObjectTable::Handle handle = object.GetHandle();
    for (int i = 0;; ++i) {
        if (!ObjectTable::Resolve(handle) || i >= object.ComponentCount()) return;
        Component* c = object.GetComponentAt(i);
        if (c->IsDestroyRequested() || !answers(*c) || !c->IsBehaviour()) continue;
        try {
            f(*c);
        } catch (const std::exception& e) {
            Debug::LogException(Format("{0} (in {1} on \"{2}\")", e.what(), what, object.Name()));
        } catch (...) {
            Debug::LogException(
                Format("unknown exception (in {0} on \"{1}\")", what, object.Name()));
        }
    }
}

using TriggerCall = void (Component::*)(Collider&);
using CollisionCall = void (Component::*)(const Collision&);
constexpr TriggerCall TriggerCalls[3] = {&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                         &Component::OnTriggerExit};
constexpr CollisionCall CollisionCalls[3] = {
    &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
constexpr const char* TriggerNames[3] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
constexpr const char* CollisionNames[3] = {"OnCollisionEnter", "OnCollisionStay",
                                           "OnCollisionExit"};

}  // namespace

Vector3 PhysicsScene::VelocityOf(const Collider& c) const {
    return LinearVelocity(c.owner, false);
}

void PhysicsScene::GatherContacts() {
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Left as it was by the simulation; KeepQuietPairs carries its pair on.
        if (!o0->isActive() && !o1->isActive()) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = ColliderAt(o0, first.m_index0);
        Collider* c1 = ColliderAt(o1, first.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        const bool swapped = c1->id < c0->id;
        Collider* a = swapped ? c1 : c0;
        Collider* b = swapped ? c0 : c1;
        const uint64_t key = (static_cast<uint64_t>(a->id) << 32) | b->id;
        bool inserted = false;
        const bool trigger = c0->isTrigger || c1->isTrigger;
        float nearest = m->getContactPoint(0).getDistance();
        for (int k = 1; k < points; ++k)
            nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        if (nearest > (trigger ? 0.0f : TouchDistance)) continue;

        PairRecord& pr = pairs.Insert(key, inserted);
        if (inserted) {
            pr.a = a;
            pr.b = b;
            pr.handleA = a->GetHandle();
            pr.handleB = b->GetHandle();
            pr.trigger = trigger;
            pr.awake = false;
            pr.impulse = Vec3::Zero;
            PairRecord* was = previousPairs.Find(key);
            pr.had = was != nullptr;
            if (was) was->carried = true;
            // Only the enter of a new pair tells how fast they met.
            if (!was)
                pr.relativeVelocity =
                    LinearVelocity(b->owner, true) - LinearVelocity(a->owner, true);
            pr.heardA = was && was->heardA;
            pr.heardB = was && was->heardB;
        }
        pr.awake = pr.awake || o0->isActive() || o1->isActive();
        // The newest sub-step's points stand for the step.
        pr.firstContact = static_cast<int>(pairs.contacts.size());
        pr.contactCount = points;
        const float towardsA = swapped ? -1.0f : 1.0f;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(p.m_normalWorldOnB) * towardsA;
            cp.thisCollider = a;
            cp.otherCollider = b;
            cp.separation = p.getDistance();
            pairs.contacts.push_back(cp);
            if (!trigger) pr.impulse += cp.normal * p.getAppliedImpulse();
        }
    }
}

bool PhysicsScene::Asleep(const Collider& c) {
    const PhysicsObject* o = c.owner;
    if (o && o->kind == PhysicsObject::Kind::Attached) o = o->owner;
    return o && o->object && !o->object->isActive();
}

void PhysicsScene::KeepQuietPairs() {
    // A pair whose sides both sleep stays in touch as it was, without news; only a side that
    // wakes (or goes) can end it.
    for (PairRecord& was : previousPairs.records) {
        // Found touching again by this step's contacts: already carried on.
        if (was.carried) continue;
        Collider* a = static_cast<Collider*>(ObjectTable::Resolve(was.handleA));
        Collider* b = static_cast<Collider*>(ObjectTable::Resolve(was.handleB));
        if (!a || !b || a->scene != this || b->scene != this) continue;
        if (!Asleep(*a) || !Asleep(*b)) continue;
        bool inserted = false;
        PairRecord& pr = pairs.Insert(was.key, inserted);
        if (!inserted) continue;
        was.carried = true;
        pr = was;
        pr.had = true;
        pr.carried = false;
        pr.awake = false;
        pr.impulse = Vec3::Zero;
        pr.firstContact = static_cast<int>(pairs.contacts.size());
        pr.contactCount = 0;
    }
}

void PhysicsScene::DispatchEvents() {
    events.clear();
    for (PairRecord& pr : previousPairs.records)
        if (!pr.carried) events.push_back({EventKind::Exit, &pr});
    for (PairRecord& pr : pairs.records) {
        // Resting pairs of sleeping bodies stay in touch without news.
        if (pr.had && !pr.awake) continue;
        events.push_back({pr.had ? EventKind::Stay : EventKind::Enter, &pr});
    }
    breaksToSend.clear();
    breaksToSend.swap(breaks);

    dispatching = true;
    for (const PendingEvent& e : events) {
        PairRecord& pr = *e.pair;
        auto live = [this](ObjectTable::Handle h) {
            auto* c = static_cast<Collider*>(ObjectTable::Resolve(h));
            return c && c->scene == this ? c : nullptr;
        };
        auto alive = [](ObjectTable::Handle h) {
            return static_cast<Collider*>(ObjectTable::Resolve(h));
        };
        // Marked before the call, so that a collider destroyed by it ends what was heard.
        const bool heard = e.kind != EventKind::Exit;
        // The side that left the scene hears nothing; the other still hears of the end.
        if (Collider* a = live(pr.handleA)) {
            if (Collider* b = alive(pr.handleB)) {
                pr.heardA = heard;
                Deliver(e.kind, pr, true, *a, *b, scratchCollision);
            }
        }
        if (Collider* b = live(pr.handleB)) {
            if (Collider* a = alive(pr.handleA)) {
                pr.heardB = heard;
                Deliver(e.kind, pr, false, *b, *a, scratchCollision);
            }
        }
    }

    for (BreakEvent& e : breaksToSend) {
        Joint* j = e.joint.Get();
        if (!j) continue;
        float force = e.force;
        SendTo(j->GetSceneObject(), "OnJointBreak", AnswersAll, [force](Component& c) {
            if (auto* listener = dynamic_cast<JointBreakListener*>(&c))
                listener->OnJointBreak(force);
        });
        if (Joint* still = e.joint.Get()) Destroy(still);
    }
    breaksToSend.clear();
    dispatching = false;
}

void PhysicsScene::ColliderDestroyed(Collider& c) {
    // Its pairs would end at the next step, but by then it is freed and cannot be named, so
    // the other sides hear the exit now. A delivery may be under way, which owns the scratch.
    const ObjectTable::Handle self = c.GetHandle();
    Collision col;
    auto end = [&](PairRecord& pr) {
        const bool isA = pr.handleA == self;
        if (!isA && pr.handleB != self) return;
        bool& heard = isA ? pr.heardB : pr.heardA;
        if (!heard) return;
        heard = false;
        auto* other = static_cast<Collider*>(ObjectTable::Resolve(isA ? pr.handleB : pr.handleA));
        if (other && other->scene == this) Deliver(EventKind::Exit, pr, !isA, *other, c, col);
    };
    if (dispatching) {
        // This step's pairs, and the ended ones whose exit may not have been told yet.
        for (PairRecord& pr : pairs.records) end(pr);
        for (PairRecord& pr : previousPairs.records)
            if (!pairs.Find(pr.key)) end(pr);
    } else {
        for (PairRecord& pr : previousPairs.records) end(pr);
    }
}

void PhysicsScene::Deliver(EventKind kind, const PairRecord& pr, bool sideA, Collider& self,
                           Collider& other, Collision& col) {
    const int k = static_cast<int>(kind);
    // The collider's object hears it, and so does its body's object when that is another.
    SceneObject* targets[2] = {&self.GetSceneObject(), nullptr};
    if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->GetSceneObject() != targets[0])
        targets[1] = &rb->GetSceneObject();
    // Most pairs are bodies resting on the ground that no component listens to: those build no
    // collision.
    auto answers = [&pr, k](const Component& c) {
        return pr.trigger ? c.AnswersTrigger(k) : c.AnswersCollision(k);
    };
    if (!targets[0]->AnswersContact(pr.trigger, k) &&
        !(targets[1] && targets[1]->AnswersContact(pr.trigger, k)))
        return;
    const ObjectTable::Handle handles[4] = {
        self.GetHandle(), other.GetHandle(), targets[0]->GetHandle(),
        targets[1] ? targets[1]->GetHandle() : ObjectTable::Handle{}};
    auto send = [&](auto&& call, const char* what) {
        for (int t = 0; t < 2; ++t) {
            if (!targets[t] || !ObjectTable::Resolve(handles[2 + t])) continue;
            if (!ObjectTable::Resolve(handles[0]) || !ObjectTable::Resolve(handles[1])) return;
            // The body's object is often one that none of its many components listen on.
            if (!targets[t]->AnswersContact(pr.trigger, k)) continue;
            SendTo(*targets[t], what, answers, call);
        }
    };

    if (pr.trigger) {
        send([&](Component& c) { (c.*TriggerCalls[k])(other); }, TriggerNames[k]);
        return;
    }

    Rigidbody* otherBody = other.AttachedRigidbody();
    col.collider = &other;
    col.rigidbody = otherBody;
    col.transform = otherBody ? &otherBody->GetTransform() : &other.GetTransform();
    col.contacts.clear();
    col.impulse = Vec3::Zero;
    col.relativeVelocity = kind == EventKind::Enter
                               ? (sideA ? pr.relativeVelocity : -pr.relativeVelocity)
                               : VelocityOf(other) - VelocityOf(self);
    if (kind != EventKind::Exit) {
        const float sign = sideA ? 1.0f : -1.0f;
        for (int i = 0; i < pr.contactCount; ++i) {
            ContactPoint cp = pairs.contacts[pr.firstContact + i];
            cp.normal *= sign;
            cp.thisCollider = &self;
            cp.otherCollider = &other;
            col.contacts.push_back(cp);
        }
        col.impulse = pr.impulse * sign;
    }
    send([&](Component& c) { (c.*CollisionCalls[k])(col); }, CollisionNames[k]);
}

}  // namespace Engine
