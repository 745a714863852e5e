/*
 * Places the race camera after the frame's other movement, choosing one of several views by
 * cam_mode. The Use... methods only pick a mode and its targets; LateUpdate then runs the matching
 * step. In the follow views two easings are chained: the offsets maincam_pos and maincam_rot glide
 * toward the chosen targets, and the camera glides toward rider plus offset. The other views place
 * the camera themselves and leave those offsets alone. The angle t, in radians, is shared by the
 * up-close orbit, the end circle and the debug orbit, so a view that doesn't set it starts from
 * the value left behind.
 */
#include "game/race/CameraController.h"

#include <deque>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/rewards/ScreenCapture.h"

namespace zandrove {

using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kPi = Mathf::PI;
// The up-close orbit takes the photo once it has swung past 81 degrees.
constexpr float kPhotoAngle = 1.4137167f;

// Without a GameManager this and the two tests below answer false, so the camera keeps its normal
// race framing.
bool RacePlaying() {
    GameManager* manager = GameManager::instance.get().get();
    return manager && manager->gameState == GameState::playing;
}

bool InUseTools() {
    GameManager* manager = GameManager::instance.get().get();
    return manager && manager->isInUseTools;
}

bool InUseToolsStraight() {
    GameManager* manager = GameManager::instance.get().get();
    return manager && manager->isInUseToolsStraight;
}

}  // namespace

void CameraController::Awake() {
    instance = engine::Ref<CameraController>(this);
    cam_mode = 0;
    tgcam_pos = cameraGamePos;
    tgcam_rot = cameraGameRot;
    LerpRate = 0.04f;
}

// Null when neither source has a rider; callers must test the result before using it.
Transform* CameraController::Rider() const {
    if (player) return player->transform();
    // Not set in the scene: the player's rider, once it exists.
    PlayerController* pc = PlayerController::instance.get().get();
    return pc ? pc->transform() : nullptr;
}

// ---------------------------------------------------------------- view switches

void CameraController::Use(int mode, const Vector3& pos, const Vector3& rot, float rate) {
    // The camera itself is not moved here, so a switch between follow views glides instead of
    // cutting.
    cam_mode = mode;
    tgcam_pos = pos;
    tgcam_rot = rot;
    LerpRate = rate;
}

void CameraController::UseLobbyCam() { Use(0, lobbycam_pos, lobbycam_rot, 0.04f); }
void CameraController::UseTutCam() { Use(0, tutcam_pos, tutcam_rot, 0.04f); }
void CameraController::UseToolsCam() { Use(0, lobbycam_pos, lobbycam_rot, 0.04f); }
void CameraController::UseToolLastCam() { Use(0, cameraGamePos, cameraGameRot, 0.04f); }
void CameraController::UseGameCam() { Use(0, cameraGamePos, cameraGameRot, 0.04f); }

void CameraController::UseRainbowCam() {
    Use(4, cameraGamePos, cameraGameRot, 0.04f);
    t = kPi;
}

void CameraController::UseDropCam() { Use(5, cameraGamePos, cameraGameRot, 0.04f); }

void CameraController::UsePhotoCam() {
    Use(2, cameraPicPos, cameraPicRot, 0.08f);
    t = kPi;
}

// t is not reset, so the circle carries on from the last angle: after UsePhotoCam, which sets pi,
// it begins near p.z + endcam_radius, ahead of the rider.
void CameraController::UseEndCam() {
    cam_mode = 3;
    LerpRate = 0.04f;
}

void CameraController::UseUpcloseCam() {
    cam_mode = 1;
    Transform* rider = Rider();
    // If no such child is found, biker is null and UpClose leaves the camera where it is.
    biker = engine::Ref<Transform>(rider ? FindDeepChild(rider, "Bip001") : nullptr);
    // With the cosine and sine used in UpClose, -pi/2 is straight behind the rider, the side the
    // approach comes from.
    t = -kPi / 2.0f;
    cam_stg = 1;
}

// ---------------------------------------------------------------- the after-frame step

void CameraController::LateUpdate() {
    if (cam_mode == 0 && isOpenAround) {
        if (RacePlaying()) DebugOrbit();
        return;
    }
    Transform* rider = Rider();
    switch (cam_mode) {
        case 1:
            UpClose();
            return;
        case 2:
            if (rider) PhotoStep(rider->position());
            return;
        case 3:
            CircleAround();
            return;
        case 5:
            BehindPlayer();
            return;
        // Modes 0 and 4 both come here; Follow tells them apart.
        default:
            if (rider) Follow(rider->position());
            return;
    }
}

void CameraController::Follow(const Vector3& r) {
    // Not multiplied by the time scale, so a view switch takes as many frames in slow motion. At
    // 0.04, half of the offset is covered in about 17 frames.
    float k = Mathf::Clamp01(LerpRate);
    maincam_pos += (tgcam_pos - maincam_pos) * k;
    maincam_rot += (tgcam_rot - maincam_rot) * k;
    if (cam_mode == 4) {
        RainbowPosition(r);
        RainbowRotation(r);
    } else {
        UpdatePosition(r);
        UpdateRotation(r);
    }
}

void CameraController::PhotoStep(const Vector3& r) {
    Transform* cam = transform();
    Vector3 c = cam->position();
    cam->SetPosition(c + (r + tgcam_pos - c) * Mathf::Clamp01(LerpRate));
    cam->SetRotation(Quaternion::Lerp(cam->rotation(), Quaternion::Euler(tgcam_rot), LerpRate));
}

void CameraController::DebugOrbit() {
    using engine::Input;
    using engine::KeyCode;
    // The call with zeros keeps the camera attached to the moving rider when no key is held.
    RotateAroundPlayer(0.0f, 0.0f, 0.0f);
    if (Input::GetKey(KeyCode::A)) RotateAroundPlayer(-AroundSpeed, 0.0f, 0.0f);
    if (Input::GetKey(KeyCode::D)) RotateAroundPlayer(AroundSpeed, 0.0f, 0.0f);
    if (Input::GetKey(KeyCode::W)) RotateAroundPlayer(0.0f, 0.1f, 0.0f);
    if (Input::GetKey(KeyCode::S)) RotateAroundPlayer(0.0f, -0.1f, 0.0f);
    if (Input::GetKey(KeyCode::E)) RotateAroundPlayer(0.0f, 0.0f, -0.1f);
    if (Input::GetKey(KeyCode::R)) RotateAroundPlayer(0.0f, 0.0f, 0.1f);
}

// ---------------------------------------------------------------- follow steps

float CameraController::GetBoostFactor() const {
    PlayerController* pc = PlayerController::instance.get().get();
    float s = pc ? pc->SpeedFactor() : 0.0f;
    if (s < 0.0f) return 0.3f;
    // Runs from 0.3 at standstill to 1.35 at speed factor 1.5 and above; a factor of 1 gives
    // exactly 1.
    return Mathf::Min(s, 1.5f) * 0.7f + 0.3f;
}

float CameraController::SmoothX(float c, const Vector3& r) const {
    // The clamp keeps a large time scale from carrying the camera past its target.
    float fx = Mathf::Clamp01(positionInterpolationFactorX * engine::Time::timeScale());
    return c + ((r.x + maincam_pos.x) * positionSensitivityX - c) * fx;
}

void CameraController::UpdatePosition(const Vector3& r) {
    float scale = engine::Time::timeScale();
    float fy = Mathf::Clamp01(positionInterpolationFactorY * scale);
    float fz = Mathf::Clamp01(positionInterpolationFactorZ * scale);
    float b = InUseToolsStraight() ? 0.5f : 1.5f * GetBoostFactor();
    // num3 is the extra distance behind the rider: 1.5 at speed factor 1, at most 2.025. It eases
    // by a tenth per frame while tools are in use and otherwise takes the new value at once.
    num3 += (b - num3) * (InUseTools() ? 0.1f : 1.0f);
    Vector3 c = transform()->position();
    c.x = SmoothX(c.x, r);
    c.y += (r.y + maincam_pos.y - c.y) * fy;
    c.z += (r.z + maincam_pos.z - num3 - c.z) * fz;
    transform()->SetPosition(c);
}

void CameraController::RainbowPosition(const Vector3& r) {
    float fz = Mathf::Clamp01(positionInterpolationFactorZ * engine::Time::timeScale());
    Vector3 c = transform()->position();
    c.x = SmoothX(c.x, r);
    // Height is copied without smoothing, so the camera rises and falls exactly with the rider in
    // this view.
    c.y = r.y + maincam_pos.y;
    c.z += (r.z + maincam_pos.z - 1.5f * GetBoostFactor() - c.z) * fz;
    transform()->SetPosition(c);
}

void CameraController::TurnPitchToward(float wanted) {
    float e = transform()->localEulerAngles().x;
    float k = Mathf::Clamp01(0.1f * engine::Time::timeScale());
    // Takes the shorter way round. From 350 toward -5 the difference wraps to 5, and the pitch
    // moves to 350.5 at time scale 1; from 10 toward 350 it is 340, folded to -20, giving 8.
    float d = Mathf::Repeat(wanted - e, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    transform()->SetRotation(Quaternion::Euler(e + k * d, maincam_rot.y, maincam_rot.z));
}

void CameraController::UpdateRotation(const Vector3& r) {
    float b = InUseTools() ? 0.0f : 2.0f * GetBoostFactor();
    // Each unit of rider height adds 0.3 degrees of pitch, and speed takes off up to 2.7 degrees.
    TurnPitchToward((r.y + maincam_rot.y) * 0.3f + maincam_rot.x - b);
}

void CameraController::RainbowRotation(const Vector3& /*r*/) {
    TurnPitchToward(maincam_rot.x - 2.0f * GetBoostFactor());
}

// ---------------------------------------------------------------- the other views

void CameraController::UpClose() {
    Transform* rider = Rider();
    if (!biker || !rider) return;
    Transform* cam = transform();
    Vector3 m = (biker->position() + rider->position()) * 0.5f;
    Vector3 look{m.x, m.y + 0.5f, m.z};
    Vector3 approach{look.x, look.y + 0.6f, look.z - 4.0f};
    // Reaching 1.5 from the approach point starts the orbit in this same frame. Once the camera
    // has swung farther away, stage 2 matches neither branch below and the orbit goes on.
    if (Vector3::Distance(cam->position(), approach) < 1.5f) {
        cam_stg = 2;
    } else if (cam_stg == 1) {
        cam->SetPosition(Vector3::Lerp(cam->position(), approach, 0.08f));
        cam->SetRotation(
            Quaternion::Lerp(cam->rotation(), Quaternion::LookRotation(look - cam->position()), 0.15f));
        return;
    } else if (cam_stg == 3) {
        return;
    }
    float theta = t;
    t += 0.08f;
    // From -pi/2 in steps of 0.08, the limit is passed on the 38th orbit frame, with the camera
    // almost in front of the rider. That frame still makes its move below.
    if (t > kPhotoAngle) {
        cam_stg = 3;
        OnPhotoAngleReached();
    }
    Vector3 orbit{look.x + 3.0f * Mathf::Cos(theta), look.y + 0.5f, look.z + 3.0f * Mathf::Sin(theta)};
    cam->SetPosition(Vector3::Lerp(cam->position(), orbit, 0.15f));
    cam->LookAt(look);
}

void CameraController::OnPhotoAngleReached() {
    ScreenCapture* photo = capture ? capture.get() : ScreenCapture::Instance.get().get();
    if (photo) photo->TakePhotoOnArrive();
}

void CameraController::CircleAround() { OrbitStep(endcam_speed, endcam_height); }

void CameraController::KeyCircleAround(float speed, float height) {
    // The height raises the point looked at, not the camera, and it accumulates from call to call.
    endcam_tg_height += height;
    OrbitStep(speed, 0.0f);
}

void CameraController::OrbitStep(float step, float cameraHeight) {
    Transform* rider = Rider();
    if (!rider) return;
    Transform* cam = transform();
    Vector3 p = rider->position();
    t += step;
    // The look is taken from where the camera stood before this frame's move.
    Quaternion look = Quaternion::LookRotation(p + Vector3(0.0f, endcam_tg_height, 0.0f) - cam->position());
    // Here t = 0 is behind the rider, unlike the up-close orbit, where -pi/2 is.
    Vector3 target{p.x + endcam_radius * Mathf::Sin(t), p.y + cameraHeight,
                   p.z - endcam_radius * Mathf::Cos(t)};
    cam->SetPosition(Vector3::Lerp(cam->position(), target, 0.04f));
    cam->SetRotation(Quaternion::Lerp(cam->rotation(), look, 0.75f));
}

void CameraController::BehindPlayer() {
    Transform* rider = Rider();
    if (!rider) return;
    Vector3 p = rider->position();
    float a = Mathf::Repeat(rider->eulerAngles().x, 360.0f) * Mathf::Deg2Rad;
    // Keeps the camera 5 units back along the rider's pitched axis, plus 0.6 up: level gives 0.6
    // up and 5 back, a pitch of 30 degrees gives 3.1 up and 4.33 back. The floor of 0.01 keeps it
    // above the road plane.
    transform()->SetPosition(
        Vector3(p.x, Mathf::Max(p.y + 5.0f * Mathf::Sin(a) + 0.6f, 0.01f), p.z - 5.0f * Mathf::Cos(a)));
    transform()->SetRotation(Quaternion::Lerp(transform()->rotation(), rider->rotation(), 0.75f));
}

void CameraController::RotateAroundPlayer(float speed, float height, float length) {
    Transform* rider = Rider();
    if (!rider) return;
    Vector3 p = rider->position();
    // The arguments are increments added to stored totals, so zeros repeat the last placement
    // around the rider's new position.
    camheight += height;
    camDist += length;
    t += speed;
    transform()->SetPosition(
        Vector3(p.x + Mathf::Sin(t) * camDist, p.y + camheight, p.z - Mathf::Cos(t) * camDist));
    transform()->LookAt(p);
}

// Searches level by level, so the match nearest to the parent wins over a deeper one of the same
// name. The parent itself is not tested, and null means no match.
Transform* CameraController::FindDeepChild(Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    std::deque<Transform*> queue{parent};
    while (!queue.empty()) {
        Transform* current = queue.front();
        queue.pop_front();
        for (Transform* child : current->children()) {
            if (child->gameObject()->name() == name) return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}

}  // namespace zandrove
