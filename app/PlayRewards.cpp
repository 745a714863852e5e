/*
 * Plays the two reward popups of the results pages by stepping the world and tapping their
 * buttons, and words the transcript lines for them, the progress bar and the photo album. Both
 * players find their page through the popup host, then alternate waits with taps, and PlayMind
 * decides whether an ad is watched. Waits are bounded by frame counts, and the page may close
 * during one, so the conditions test for that too. The namespace holds no state of its own: what a
 * line reports is read from the live page, the game's singletons or the album folder.
 */
#include "app/PlayRewards.h"

#include <filesystem>
#include <functional>
#include <vector>

#include "app/PlayMind.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Utility.h"
#include "game/rewards/LotterySystem.h"
#include "game/rewards/ScreenCapture.h"
#include "game/rewards/UILevelProgressRewardPopbox.h"
#include "game/rewards/UILotteryPopbox.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove::PlayRewards {

namespace {

// A rewarded ad's play and its result; a spin's turn and its prize.
constexpr int kAdFrames = 40 * 60;
// The offer's buttons: the spin button as the wheel has scaled in, no thanks 2 s later.
constexpr int kOfferFrames = 5 * 60;
// A wheel gives its skin by the fourth spin at the latest.
constexpr int kMostSpins = 4;

// The frame limits count steps of this length, so 40 * 60 is 2400 steps, or 40 s of game time.
constexpr float kFrame = 1.0f / 60.0f;

// Steps frames until `done` holds, at most `frames` of them; true when it held.
bool StepUntil(engine::World& world, const std::function<bool()>& done, int frames) {
    // `done` may itself tap a button: it runs once before each step, and the first true ends the
    // wait, so a tap that was taken is not repeated.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        world.Step(kFrame);
    }
    // One more look, since the last step may have brought the awaited state.
    return done();
}

// Null when no popup is up, when it is hidden, or when it is of another type than `Page`, which is
// how each player learns that it has nothing to do.
template <typename Page>
Page* CurrentPopup() {
    const UIManager* hub = UIManager::Instance();
    PopBoxManager* host = hub ? hub->PopBox.get() : nullptr;
    engine::GameObject* page = host ? host->curPopBoxObject() : nullptr;
    return page && page->activeInHierarchy() ? page->GetComponent<Page>() : nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& part) { return part && part->activeInHierarchy(); }

bool Tap(engine::World& world, const engine::Ref<engine::GameObject>& button) { return TapButton(world, button.get()); }

bool AdReady() {
    // Either flag is enough: with ADSwitch on, the SDK's own readiness is not asked.
    const GameData* data = GameData::Instance();
    const MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    return (data && data->ADSwitch) || (sdk && sdk->isReadyValue);
}

std::string PrizeName(const LotteryReward& prize) {
    // A prize without a config row is the skin; it has no amount to show.
    if (!prize.hasConfig) return prize.item.itemName + " (skin)";
    return prize.item.itemName + " x" + std::to_string(LotterySystem::ShownAmount(prize.config));
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text.empty() ? "nothing" : text;
}

}  // namespace

std::optional<std::string> PlaySpinWheel(engine::World& world) {
    auto step = [&world](const std::function<bool()>& done, int frames) { return StepUntil(world, done, frames); };
    UILotteryPopbox* first = CurrentPopup<UILotteryPopbox>();
    const LotterySystem* lottery = LotterySystem::Instance.get().get();
    if (!first || !lottery) return std::nullopt;
    const engine::Ref<UILotteryPopbox> popup(first);
    // Frames run between the uses of the page, so it is looked at anew each time. A wait ends when
    // the page goes as well, and the `!up()` after it tells that from the event waited for.
    auto up = [&] { return popup && popup->gameObject()->activeInHierarchy(); };
    std::vector<std::string> prizes;
    bool skin = false;
    for (int spin = 0; spin < kMostSpins && !skin && up(); ++spin) {
        // No ad ready in time: the bot says no thanks.
        if (!step([&] { return !up() || AdReady(); }, kAdFrames) || !up()) break;
        if (!PlayMind::WatchesAd(world, "spin")) break;
        // The tap is the condition, so it is tried again each frame until the button takes it.
        if (!step([&] { return !up() || Tap(world, popup->adDrawBtn); }, kOfferFrames) || !up()) break;
        // The ad plays, then the wheel turns (its button hidden) and the prize shows.
        if (!step([&] { return !up() || !Shown(popup->adDrawBtn); }, kAdFrames) || !up()) break;
        if (!step([&] { return !up() || Shown(popup->getBtn); }, kAdFrames) || !up()) break;
        // Read before the claim tap below, while the page and its target index still stand for
        // this spin.
        const LotteryReward& prize = lottery->GetCurrentLotteryReward(popup->targetIndex);
        prizes.push_back(PrizeName(prize));
        skin = !prize.hasConfig;
        Tap(world, popup->getBtn);
    }
    // True after a refused ad, a wait that ran out or a fourth spin without the skin, as long as
    // the page is still up. It is kept before the tap because the line needs it once the page has
    // closed.
    const bool declined = !skin && up();
    if (declined) step([&] { return !up() || Tap(world, popup->nothanksBtn); }, kOfferFrames);
    step([&] { return !up(); }, kOfferFrames);
    return "Spin wheel (level " + std::to_string(race_end::RaceLevel()) + "): " + Joined(prizes) +
           (declined ? "; no thanks" : "");
}

std::optional<std::string> PlayProgressReward(engine::World& world) {
    auto step = [&world](const std::function<bool()>& done, int frames) { return StepUntil(world, done, frames); };
    UILevelProgressRewardPopbox* first = CurrentPopup<UILevelProgressRewardPopbox>();
    if (!first) return std::nullopt;
    const engine::Ref<UILevelProgressRewardPopbox> popup(first);
    auto up = [&] { return popup && popup->gameObject()->activeInHierarchy(); };
    const UIManager* hub = UIManager::Instance();
    // Either sign ends the wait after the ad: the popup gone, or the result rewards page switched
    // off.
    auto taken = [&] { return !up() || (hub && hub->ResultRewardsUI && !hub->ResultRewardsUI->activeSelf()); };
    // Worded before any tap, as the page may be gone when the line is written. Gold takes the
    // amount from its label: a label "100" gives "Gold 100".
    const std::string name = popup->reward.itemID == ItemManager::gold_id && popup->goldAmount
                                 ? "Gold " + popup->goldAmount->text()
                                 : popup->reward.itemName;
    // A skin swings in before its offer.
    step([&] { return !up() || Shown(popup->FreeGetBtn) || Shown(popup->ADGetBtn); }, kOfferFrames);
    std::string how = "declined";
    if (Shown(popup->ADGetBtn)) step([&] { return !up() || AdReady(); }, kAdFrames);
    // The free button comes first; the ad is considered only when this tap is not taken.
    if (Tap(world, popup->FreeGetBtn)) {
        how = "(free)";
    } else if (Shown(popup->ADGetBtn) && PlayMind::WatchesAd(world, "progress reward") && Tap(world, popup->ADGetBtn) &&
               step(taken, kAdFrames) && !(hub && hub->ResultRewardsUI->activeSelf())) {
        how = "(ad)";
    } else {
        step([&] { return !up() || Tap(world, popup->noThanksBtn); }, kOfferFrames);
    }
    step([&] { return !up(); }, kOfferFrames);
    return "Progress reward: " + name + " " + how;
}

std::string ProgressLabel() {
    const UIManager* hub = UIManager::Instance();
    engine::GameObject* page = hub ? hub->ResultRewardsUI.get() : nullptr;
    // A missing page, label or text component gives an empty string as well.
    if (!page || !page->activeInHierarchy()) return {};
    engine::Transform* label = page->transform()->Find("LevelProgress/progressPercent");
    const auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

std::optional<std::string> PhotoLine() {
    const auto files = ScreenCapture::ListAlbum(Utility::GetAlbumDir());
    if (files.empty()) return std::nullopt;
    // Relies on ListAlbum putting the newest photo first.
    return "Photo: " + files.front().name + " (album holds " + std::to_string(files.size()) + ")";
}

std::string AlbumFolderLine() {
    const std::string folder = Utility::GetAlbumDir();
    const auto files = ScreenCapture::ListAlbum(folder);
    // The data folder heads the transcript; the line names only the album below it, so a seed's
    // transcript reads the same on any folder.
    std::string line = "Album folder: …/" + std::filesystem::path(folder).filename().string() + ", " +
                       std::to_string(files.size()) + " files";
    // Unlike the photo line, this one is written for an empty album too: it then ends at "0
    // files".
    if (!files.empty()) line += ", newest " + files.front().name;
    return line;
}

}  // namespace zandrove::PlayRewards
