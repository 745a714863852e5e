/*
 * Records physics callbacks in the order they arrive, so that a test can compare the whole
 * sequence or count one kind. Each callback goes through one recorder; the two enter callbacks
 * then run an optional hook, which lets a test act in the middle of a step.
 */
#pragma once
// A behaviour that writes every contact callback it hears into a shared trace, as
// "object:Callback(other object)".

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace physics_test {

class ContactProbe : public engine::Behaviour {
  public:
    std::vector<std::string>* trace = nullptr;
    std::string label;  // defaults to the object's name
    std::function<void(engine::Collider*)> onTriggerEnter;
    std::function<void(engine::Collision&)> onCollisionEnter;
    engine::Collision lastCollision;

    void OnTriggerEnter(engine::Collider* other) override {
        // The name is read and recorded before the hook runs, because the hook may destroy the
        // other object.
        Rec("OnTriggerEnter", other->gameObject()->GetName());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(engine::Collider* other) override {
        Rec("OnTriggerStay", other->gameObject()->GetName());
    }
    void OnTriggerExit(engine::Collider* other) override {
        Rec("OnTriggerExit", other->gameObject()->GetName());
    }
    void OnCollisionEnter(engine::Collision& c) override {
        lastCollision = c;
        Rec("OnCollisionEnter", c.gameObject()->GetName());
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit(engine::Collision& c) override { Rec("OnCollisionExit", c.gameObject()->GetName()); }

    // Counts the trace lines that begin with this probe's own prefix; the bracket keeps a longer
    // callback name from matching. Needs trace to be set.
    int Count(const std::string& callback) const {
        int n = 0;
        for (const auto& s : *trace)
            if (s.rfind(Who() + ":" + callback + "(", 0) == 0) ++n;
        return n;
    }

  private:
    std::string Who() const { return label.empty() ? std::string(name()) : label; }
    void Rec(const char* what, const std::string& other) {
        if (trace) trace->push_back(Who() + ":" + what + "(" + other + ")");
    }
};

}  // namespace physics_test
