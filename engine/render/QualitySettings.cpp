/*
 * Manages a list of quality levels and the index of the selected one, both held in the current
 * RenderState. The individual settings belong to the selected level, so switching levels changes
 * them together, and an edit stays with the level it was made on. Their getters and setters go
 * through Level(), which makes the list and index usable first.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/log/Debug.h"

namespace engine {

namespace {

// Even a read may add the default level or move the index: with 3 levels, a stored 5 becomes 2.
// The reference points into the vector, so don't hold it across SetLevels.
QualityLevel& Level() {
    RenderState& s = RenderState::Current();
    if (s.qualityLevels.empty()) s.qualityLevels.push_back({.name = "Default"});
    s.qualityLevel = std::clamp(s.qualityLevel, 0, static_cast<int>(s.qualityLevels.size()) - 1);
    return s.qualityLevels[static_cast<size_t>(s.qualityLevel)];
}

}  // namespace

int QualitySettings::GetQualityLevel() { return RenderState::Current().qualityLevel; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    RenderState& s = RenderState::Current();
    int top = static_cast<int>(s.qualityLevels.size()) - 1;
    if (index < 0 || index > top) {
        Debug::LogWarning("QualitySettings.SetQualityLevel: level " + std::to_string(index) +
                          " is outside 0.." + std::to_string(top) + "; clamped");
        // With no levels top is -1, and max(0, top) keeps the clamp's bounds in order and yields
        // 0.
        index = std::clamp(index, 0, std::max(0, top));
    }
    s.qualityLevel = index;
    // Records the index after clamping, even when the level stays the same.
    s.qualityChanges.emplace_back(index, applyExpensiveChanges);
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const auto& l : RenderState::Current().qualityLevels) out.push_back(l.name);
    return out;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    RenderState& s = RenderState::Current();
    s.qualityLevels = std::move(levels);
    // Called for its effect alone: it fits the old index to the new list, or adds a default level
    // if the list is empty.
    Level();
}

ShadowQuality QualitySettings::shadows() { return Level().shadows; }
void QualitySettings::SetShadows(ShadowQuality q) { Level().shadows = q; }
int QualitySettings::antiAliasing() { return Level().antiAliasing; }
void QualitySettings::SetAntiAliasing(int samples) {
    // Rounds down to 0, 2, 4 or 8 samples: 6 becomes 4, while 1 and negative counts become 0.
    int v = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    Level().antiAliasing = v;
}
int QualitySettings::vSyncCount() { return Level().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { Level().vSyncCount = std::clamp(count, 0, 4); }
float QualitySettings::shadowDistance() { return Level().shadowDistance; }
void QualitySettings::SetShadowDistance(float d) { Level().shadowDistance = d; }
float QualitySettings::lodBias() { return Level().lodBias; }
void QualitySettings::SetLodBias(float b) { Level().lodBias = b; }
int QualitySettings::pixelLightCount() { return Level().pixelLightCount; }
void QualitySettings::SetPixelLightCount(int n) { Level().pixelLightCount = std::max(0, n); }

}  // namespace engine
