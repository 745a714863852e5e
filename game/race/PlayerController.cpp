#include "game/race/PlayerController.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"

namespace zandrove {

void PlayerController::Awake() { engine::TakeNewestInstance(instance, this); }

void PlayerController::ResetAvatar() {
    if (MotorModel) CrownObject = Utility::FindHideChildGameObject(MotorModel.get(), "Crown_mesh_001");
    isLayStand = true;
    if (playerAttackAnimator) playerAttackAnimator->SetBool("is_stand", true);
}

engine::Vector3 PlayerController::BindGas() {
    if (StuntGas) world().DestroyImmediate(StuntGas.get());
    StuntGas = nullptr;
    GameData* data = GameData::Instance();
    const ItemEntity* bike = data ? data->GetItemById(data->CurrentUseBikeId) : nullptr;
    engine::GameObject* gas = nullptr;
    if (bike) {
        if (engine::TemplatePtr smoke =
                engine::Resources::Load<engine::Template>("PlayerChoose/GasSmokes/" + bike->itemFX))
            gas = engine::Instantiate(smoke);
    }
    if (gas) {
        gas->SetActive(false);
        StuntGas = gas;
    }
    StuntGasPoint = nullptr;
    if (MotorModel && MotorModel->transform()->childCount() > 0)
        StuntGasPoint = MotorModel->transform()->GetChild(0)->Find("RoundGas");
    if (!StuntGasPoint) return transform()->position();
    if (gas) gas->transform()->SetParent(StuntGasPoint.get(), false);
    return StuntGasPoint->position();
}

}  // namespace zandrove
