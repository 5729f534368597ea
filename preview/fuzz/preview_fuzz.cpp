// Fuzz target: any bytes as a level record, decoded and animated by the
// preview for a few hundred ticks. The animation must never fault or let the
// monster list outgrow its table, and stopping must put back the level
// exactly as it was decoded.
#include <cstdint>
#include <cstring>

#include "edit/editor_state.h"
#include "level/level_codec.h"
#include "level/random.h"
#include "preview/preview.h"
#include "settings/settings.h"
#include "tests/fake_ui.h"

namespace {

constexpr int kTicks = 300;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 0xFFFF + 1) return 0;
  // The first byte picks the speed and the seed, the rest is the record.
  gSettings.MOVE_MS = 250;
  gSettings.SPEED_FRAC = static_cast<int16_t>(1 + data[0] % 4);
  SeedRandom(data[0]);
  LevelEntry entry = {static_cast<uint16_t>(size - 1), const_cast<uint8_t*>(data + 1)};
  static LevelMap decoded;
  memset(&decoded, 0, sizeof decoded);
  DecodeLevel(entry, &decoded);

  gWorkingLevel = decoded;
  EditMode = MODE_PREVIEW;
  StartPreview();
  for (int tick = 0; tick < kTicks; ++tick) {
    PreviewTick();
    Require(gWorkingLevel.monsterCount <= MAX_MONSTERS);
  }
  StopPreview();
  Require(MapsEqual(gWorkingLevel, decoded));
  EditMode = MODE_PLACE;
  gFakeUi.Reset();
  return 0;
}
