#pragma once
// The physics layers of the game, by number, as the level assets use them, and the one place
// that names them and fills the collision matrix. Run ConfigurePhysicsLayers() once at start
// (and again after a world reset, which brings the matrix back to "everything collides").

namespace zorvik {

namespace Layer {
inline constexpr int Default = 0;
inline constexpr int Water = 4;
inline constexpr int Lava = 8;
inline constexpr int Hero = 9;
inline constexpr int Ground = 10;
inline constexpr int Block = 11;  // solid blocks and stones
inline constexpr int Gold = 12;
inline constexpr int Pin = 13;
inline constexpr int Gas = 14;
inline constexpr int Cuttable = 16;
inline constexpr int PressesRemote = 17;
inline constexpr int Rope = 19;
inline constexpr int Enemy = 20;
inline constexpr int Character = 21;
inline constexpr int Thief = 23;
inline constexpr int FaceHero = 24;
inline constexpr int CharacterExtra = 25;
}  // namespace Layer

void ConfigurePhysicsLayers();

}  // namespace zorvik
