// A player's hand on a running world: each pointer step and key goes in as the window delivers
// it, and takes effect in the frame it then runs. The headless runner plays scripts through it,
// and the game tests drive their boards the same way, so a game's script command does in a test
// exactly what it does in a script.
#pragma once

#include "core/game_registry.h"

namespace tb {

class World;

class WorldActions : public ScriptActions {
 public:
  explicit WorldActions(World& world) : world_(world) {}

  void Down(Vec2 canvasPoint) override;
  void Drag(Vec2 canvasPoint) override;
  void Up(Vec2 canvasPoint) override;
  void Tap(Vec2 canvasPoint) override;
  void PressKey(Key key, unsigned modifiers = kNoModifier) override;
  void Frames(long count) override;

  // Lets go of a press still held (a `down` without its `up`) where the pointer last was, and
  // runs the frame in which that takes effect; nothing when no press is held.
  void ReleaseHeld();

 private:
  void frame();

  World& world_;
  Vec2 pointer_;
};

}  // namespace tb
