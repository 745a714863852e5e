/*
 * Loads the online-time counter on construction, then saves it, so the key exists after a first
 * run.
 */
#include "game/core/EventData.h"

#include "game/core/DataRecoder.h"

namespace zandrove {

EventData::EventData(const engine::DateTime& now) : StartCalcTime(now) {
    ReadData();
    WriteData();
}

void EventData::ReadData() { DataRecoder::LoadData(*this, kPrefix); }

void EventData::WriteData() const { DataRecoder::SaveData(*this, kPrefix); }

}  // namespace zandrove
