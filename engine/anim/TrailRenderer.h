#pragma once
// A trail (the tyre mark): while emitting it drops a point wherever its object has moved at
// least minVertexDistance, and forgets points older than `time` seconds of game time.

#include <array>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  public:
    static constexpr int kMaxPoints = 256;

    ~TrailRenderer() override;

    bool emitting() const { return emitting_; }
    void SetEmitting(bool e) { emitting_ = e; }
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }

    // Removes every point.
    void Clear() { count_ = 0; }
    int positionCount() const { return count_; }
    // Oldest first.
    Vector3 GetPosition(int index) const;

    // The animation system calls it once per frame with the game time.
    void Advance(float now);

  protected:
    void OnAttached() override;

  private:
    struct Point {
        Vector3 position;
        float time = 0.0f;
    };
    bool emitting_ = true;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    std::array<Point, kMaxPoints> points_{};
    int first_ = 0;
    int count_ = 0;
};

}  // namespace engine
