// Daily rewards, the paced payout of pending rewards and the cash exchange.
#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/save_keys.hpp"
#include "state/save_record.hpp"

namespace {
// The cash panel eases itself back from white (ui_flash).
void FlashCashPanel() {
  if (scene_object* panel = Find("cashPanel"))
    if (ui_image* image = panel->FindBehaviour<ui_image>()) image->color = color::white();
}

vec3 PersistentPosition() {
  scene_object* o = game_fix::PersistentObject();
  return o ? o->transform().position() : vec3{};
}
}  // namespace

void game_fix::CollectReward() {
  if (!canCollectReward) return;
  preferences& p = Preferences();
  int row = p.GetInt(save_keys::dailyReward);
  if (row < 0 || row >= static_cast<int>(rewards.size())) row = 0;  // a damaged save starts the streak again
  const auto& reward = rewards[static_cast<size_t>(row)];
  p.SetInt(save_keys::cashToAdd, p.GetInt(save_keys::cashToAdd) + reward[0]);
  p.SetInt(save_keys::diamondsToAdd, p.GetInt(save_keys::diamondsToAdd) + reward[1]);
  p.SetInt(save_keys::extraLivesToAdd, p.GetInt(save_keys::extraLivesToAdd) + reward[2]);
  rewardCollectTime = currentTime;
  AddTime(rewardCollectTime, kOneDay);
  rewardExpireTime = currentTime;
  AddTime(rewardExpireTime, kTwoDays);
  if (row < static_cast<int>(rewards.size()) - 1) p.SetInt(save_keys::dailyReward, row + 1);
}

void game_fix::PayPendingRewards() {
  struct kind {
    const char* pending;
    const char* balance;
    float* delay;
    float k;
  };
  const kind kinds[] = {{save_keys::cashToAdd, save_keys::cash, &delayGiveCoins, 0.2f},
                        {save_keys::diamondsToAdd, save_keys::diamonds, &delayGiveDiamonds, 0.2f},
                        {save_keys::extraLivesToAdd, save_keys::extraLives, &delayGiveExtraLives, 0.02f}};
  preferences& p = Preferences();
  for (const kind& kd : kinds) {
    // Counted in double: a huge pending amount would make float steps too small to move the delay.
    double delay = *kd.delay;
    int pending = p.GetInt(kd.pending);
    if (pending < 1) {
      *kd.delay = 0;
      continue;
    }
    delay -= myDeltaTime;
    *kd.delay = static_cast<float>(delay);
    if (delay >= 0) continue;
    FlashCashPanel();
    if (kd.delay == &delayGiveCoins) PlayOneShot(sound_coin, PersistentPosition());
    else if (kd.delay == &delayGiveDiamonds) PlayOneShot(sound_diamond, PersistentPosition());
    else PlayLifeSound(sound_addExtraLife);
    // A large amount pays out quickly and slows down as it shrinks; a long frame pays several.
    int balance = p.GetInt(kd.balance);
    while (delay < 0) {
      balance = AddClamped(balance, 1);
      --pending;
      if (pending < 1) {
        delay = 0;
        break;
      }
      delay += 0.2 / (static_cast<double>(pending) * kd.k + 1);
    }
    *kd.delay = static_cast<float>(delay);
    p.SetInt(kd.balance, balance);
    p.SetInt(kd.pending, pending);
  }
}

void game_fix::ExchangeCash() {
  preferences& p = Preferences();
  // At the cap the life would be clamped away by the next save and the coins lost with it.
  if (p.GetInt(save_keys::cash) < 300 || p.GetInt(save_keys::extraLives) >= kMaxExtraLives) return;
  p.SetInt(save_keys::cash, p.GetInt(save_keys::cash) - 300);
  p.SetInt(save_keys::extraLives, p.GetInt(save_keys::extraLives) + 1);
  FlashCashPanel();
  PlayOneShot(sound_addExtraLife, PersistentPosition());
}
